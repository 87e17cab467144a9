#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

using Work = std::function<void()>;

double SecondsOf(const Work& work);
double Median(std::vector<double> values);

// The median time of the work over a number of turns, each after `between`, which is not timed. A
// first turn that is not counted meets cold caches and a heap that has not settled.
double MedianSeconds(
    int turns, const Work& work, const Work& between = [] {});

// The median time of the product's work over that of the floor's. They take turns, and which of
// them goes first changes with each round, so that a disturbance from outside meets both alike and
// neither always runs in what the other has just left. What comes before each turn is not timed;
// neither is a first round of warming up.
double RatioOfMedians(
    int rounds, const Work& product, const Work& floor, const Work& between = [] {});

// The most that client::HeapBytes reached while the work ran, as often as a walk of the heaps
// allows.
std::int64_t PeakHeapBytesDuring(const Work& work);

}  // namespace bench
