#pragma once

#include <cstdint>
#include <limits>

// Byte counts of storages and items come from the phone and the host, which may give any figure.
// Their sums and differences stop at the limits instead of wrapping round.

constexpr std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < 0 ? std::numeric_limits<std::int64_t>::min()
                 : std::numeric_limits<std::int64_t>::max();
}

constexpr std::int64_t SaturatedDifference(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

// A size that the host gives unsigned, as far as a signed count can hold it.
constexpr std::int64_t SaturatedSize(std::uint64_t size) {
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(size < kLargest ? size : kLargest);
}
