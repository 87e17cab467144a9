#pragma once

#include <windows.h>

#include "bench/Measure.h"
#include "bench/Table.h"

namespace bench {

// How much work each line does. The tiny scale only shows that the product does it right.
struct Scale {
    // Timings and heap figures of a small scale say nothing, so they are only shown.
    bool judgesFigures;
    // Rounds of both sides against each other: enough that the quarters of each line lie well
    // inside its margin on a quiet machine, and even, so that each side goes first as often.
    int largeRounds;
    int smallRounds;
    int enumRounds;
    // Timed turns of the product alone, at the smaller count of a line of time per item, where a
    // turn takes a second or less, and at the larger. Copies of small files take a minute a turn
    // at the larger count, and have turns of their own.
    int quickTurns;
    int scalingTurns;
    int copyTurns;
    int abortTrials;
    int largeFiles;
    DWORD largeFileBytes;
    int smallFiles;
    int manyCopies;
    int photos;
    int fewestFiles;
    int fewFiles;
    int manyFiles;
    // Of the refresh whose calls are counted, and of the one that is timed.
    int changes;
    int timedChanges;
    int cycles;
};

inline constexpr Scale kFullScale{.judgesFigures = true,
                                  .largeRounds = 32,
                                  .smallRounds = 16,
                                  .enumRounds = 42,
                                  .quickTurns = 31,
                                  .scalingTurns = 7,
                                  .copyTurns = 3,
                                  .abortTrials = 7,
                                  .largeFiles = 4,
                                  .largeFileBytes = 64 << 20,
                                  .smallFiles = 2'000,
                                  .manyCopies = 20'000,
                                  .photos = 10'000,
                                  .fewestFiles = 1'000,
                                  .fewFiles = 10'000,
                                  .manyFiles = 100'000,
                                  .changes = 10,
                                  .timedChanges = 1'000,
                                  .cycles = 1'000};

inline constexpr Scale kTinyScale{.judgesFigures = false,
                                  .largeRounds = 2,
                                  .smallRounds = 2,
                                  .enumRounds = 2,
                                  .quickTurns = 1,
                                  .scalingTurns = 1,
                                  .copyTurns = 1,
                                  .abortTrials = 1,
                                  .largeFiles = 2,
                                  .largeFileBytes = 256 << 10,
                                  .smallFiles = 20,
                                  .manyCopies = 200,
                                  .photos = 100,
                                  .fewestFiles = 10,
                                  .fewFiles = 100,
                                  .manyFiles = 1'000,
                                  .changes = 10,
                                  .timedChanges = 10,
                                  .cycles = 10};

constexpr bool HasEvenRounds(const Scale& scale) {
    return scale.largeRounds % 2 == 0 && scale.smallRounds % 2 == 0 && scale.enumRounds % 2 == 0;
}
static_assert(HasEvenRounds(kFullScale) && HasEvenRounds(kTinyScale));

// A line whose figure is a ratio of bytes that must not be above the limit.
Line RatioLine(const Scale& scale, std::wstring work, double ratio, double limit);
// What a line of the product's time over the floor's must reach: its median at most the one, and
// its upper quarter under the other.
struct FloorLimits {
    double median;
    double upper;
};
inline constexpr FloorLimits kFloorLimits{.median = 1.10, .upper = 1.15};

// A line of the product's time over the floor's, round by round.
Line FloorLine(const Scale& scale, std::wstring work, const Spread& ratio,
               const FloorLimits& limits = kFloorLimits);
// A line of time per item at a larger count over that at a smaller: its median must be at most
// the limit.
Line ScalingLine(const Scale& scale, std::wstring work, const Spread& ratio, double limit);

Line LargeCopies(const Scale& scale);
Line SmallCopies(const Scale& scale);
Line CopyAfterAbort(const Scale& scale);
Line WalkEnum(const Scale& scale);
Line RefreshEnum(const Scale& scale);
Line EnumPerItem(const Scale& scale, bool deep);
Line RefreshPerItem(const Scale& scale);
Line CopiesPerItem(const Scale& scale);
Line RefreshCalls(const Scale& scale);
Line RefreshPeakHeap(const Scale& scale);
Line CycleGrowth(const Scale& scale);

}  // namespace bench
