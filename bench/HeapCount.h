#pragma once

#include <cstdint>

#include "bench/Measure.h"

namespace bench {

// How far the bytes that the process's heaps hand out rose during some work, above what they held
// when it began. Both figures are counted at every allocation and every free, so that no peak is
// missed however short it is.
struct HeapGrowth {
    std::int64_t peak;
    std::int64_t held;  // at the end
};

// Counts every call of the heap that any module of the process makes while the work runs. Throws
// unless what the count says is held at the end is what a walk of the heaps finds: a count that
// misses some calls must not report a peak.
HeapGrowth HeapGrowthDuring(const Work& work);

}  // namespace bench
