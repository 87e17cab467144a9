#pragma once

#include <functional>
#include <vector>

namespace bench {

using Work = std::function<void()>;

double SecondsOf(const Work& work);

// The middle of a set of figures, and the quarters on either side of it.
struct Spread {
    double lower;  // a quarter of the figures are at most this
    double median;
    double upper;  // a quarter are at least this

    Spread operator/(double divisor) const;
};

Spread SpreadOf(std::vector<double> values);

// A step of what one side does in a turn, which is timed, and the check of its result, which is
// not.
struct Step {
    Work work;
    Work check = [] {};
};

// A turn's steps, in their order.
using Side = std::vector<Step>;

// The times of the work over a number of turns, each after `between`, which is not timed. A first
// turn that is not counted meets cold caches and a heap that has not settled.
Spread SecondsOver(
    int turns, const Side& side, const Work& between = [] {});

// The product's time over the floor's in each round, in which both take a turn. Which of them goes
// first changes with each round, so that a disturbance from outside meets both alike and neither
// always runs in what the other has just left; an even number of rounds has each go first as
// often. What comes before and after each turn is not timed; neither is a first round of warming
// up.
Spread PairedRatios(
    int rounds, const Side& product, const Side& floor, const Work& between = [] {});

}  // namespace bench
