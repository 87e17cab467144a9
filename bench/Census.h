#pragma once

#include <cstdint>

namespace bench {

// What this process holds of the system at this moment. GetProcessHandleCount tells nothing under
// Wine, so the handles are counted in the system's own list of them.
struct Census {
    std::int64_t heapBytes;
    long handles;
    long threads;

    static Census Now();
    Census operator-(const Census& earlier) const;
};

// Throws unless a handle opened and closed shows in the count: a count that cannot see a leak must
// not report none.
void ExpectHandlesCounted();

}  // namespace bench
