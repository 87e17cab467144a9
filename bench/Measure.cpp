#include "bench/Measure.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "standins/client/Heap.h"

namespace bench {

double SecondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

namespace {

constexpr int kWarmUpTurns = 1;

// Times the work after `between`. A turn below 0 is one of warming up, whose time is not kept.
void TakeTurn(int turn, const Work& work, const Work& between, std::vector<double>& times) {
    between();
    const double seconds = SecondsOf(work);
    if (turn >= 0) times.push_back(seconds);
}

}  // namespace

double MedianSeconds(int turns, const Work& work, const Work& between) {
    std::vector<double> times;
    for (int turn = -kWarmUpTurns; turn < turns; ++turn) TakeTurn(turn, work, between, times);
    return Median(times);
}

double RatioOfMedians(int rounds, const Work& product, const Work& floor, const Work& between) {
    std::vector<double> productTimes;
    std::vector<double> floorTimes;
    for (int round = -kWarmUpTurns; round < rounds; ++round) {
        if (round % 2 == 0) {
            TakeTurn(round, product, between, productTimes);
            TakeTurn(round, floor, between, floorTimes);
        } else {
            TakeTurn(round, floor, between, floorTimes);
            TakeTurn(round, product, between, productTimes);
        }
    }
    return Median(productTimes) / Median(floorTimes);
}

// A walk holds each heap's lock, so the work needs the pauses between them.
std::int64_t PeakHeapBytesDuring(const Work& work) {
    constexpr auto kPause = std::chrono::milliseconds(100);
    std::atomic<bool> done = false;
    std::int64_t peak = client::HeapBytes();
    std::thread sampler([&] {
        for (; !done; std::this_thread::sleep_for(kPause))
            peak = std::max(peak, client::HeapBytes());
    });
    work();
    done = true;
    sampler.join();
    return std::max(peak, client::HeapBytes());
}

}  // namespace bench
