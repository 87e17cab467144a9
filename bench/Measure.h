#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

using Work = std::function<void()>;

double SecondsOf(const Work& work);
double Median(std::vector<double> values);

// The median time of the product's work over that of the floor's. They take turns, so that a
// disturbance from outside meets both alike. What comes between them is not timed.
double RatioOfMedians(
    int trials, const Work& product, const Work& floor, const Work& between = [] {});

// The most that client::HeapBytes reached while the work ran, as often as a walk of the heaps
// allows.
std::int64_t PeakHeapBytesDuring(const Work& work);

}  // namespace bench
