#include "bench/Measure.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bench {

double SecondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Spread Spread::operator/(double divisor) const {
    return {lower / divisor, median / divisor, upper / divisor};
}

namespace {

constexpr int kWarmUpTurns = 1;

// Between the two figures nearest to the share of the sorted values below it.
double Quantile(const std::vector<double>& sorted, double share) {
    const double position = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(position));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] +
           (position - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

// Times the side's steps after `between`, and checks each after its work.
double TakeTurn(const Side& side, const Work& between) {
    between();
    double seconds = 0;
    for (const Step& step : side) {
        seconds += SecondsOf(step.work);
        step.check();
    }
    return seconds;
}

}  // namespace

Spread SpreadOf(std::vector<double> values) {
    std::ranges::sort(values);
    return {Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75)};
}

Spread SecondsOver(int turns, const Side& side, const Work& between) {
    std::vector<double> times;
    for (int turn = -kWarmUpTurns; turn < turns; ++turn) {
        const double seconds = TakeTurn(side, between);
        if (turn >= 0) times.push_back(seconds);
    }
    return SpreadOf(times);
}

Spread PairedRatios(int rounds, const Side& product, const Side& floor, const Work& between) {
    std::vector<double> ratios;
    for (int round = -kWarmUpTurns; round < rounds; ++round) {
        double productSeconds = 0;
        double floorSeconds = 0;
        if (round % 2 == 0) {
            productSeconds = TakeTurn(product, between);
            floorSeconds = TakeTurn(floor, between);
        } else {
            floorSeconds = TakeTurn(floor, between);
            productSeconds = TakeTurn(product, between);
        }
        if (round >= 0) ratios.push_back(productSeconds / floorSeconds);
    }
    return SpreadOf(ratios);
}

}  // namespace bench
