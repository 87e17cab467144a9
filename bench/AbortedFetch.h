#pragma once

#include <cstdint>

#include "standins/client/Transfer.h"

namespace bench {

// What the phone copied of an aborted Fetch's file: after Abort had returned, and in all.
struct AbortedCopy {
    std::uint64_t afterAbort;
    std::uint64_t copied;
};

// Fetches the one file without waiting, and aborts the Fetch at its first progress.
AbortedCopy AbortFetch(const client::Transfer& transfer, const client::Collection& file);

}  // namespace bench
