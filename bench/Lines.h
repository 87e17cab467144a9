#pragma once

#include <windows.h>

#include "bench/Table.h"

namespace bench {

// How much work each line does. The tiny scale only shows that the product does it right.
struct Scale {
    // Timings and heap figures of a small scale say nothing, so they are only shown.
    bool judgesFigures;
    // Timed turns of each side, for work that takes seconds.
    int trials;
    // For work that takes a second or less, which a disturbance from outside changes the most.
    int quickTrials;
    int largeFiles;
    DWORD largeFileBytes;
    int smallFiles;
    int photos;
    int fewestFiles;
    int fewFiles;
    int manyFiles;
    int changes;
    int cycles;
};

inline constexpr Scale kFullScale{.judgesFigures = true,
                                  .trials = 7,
                                  .quickTrials = 31,
                                  .largeFiles = 4,
                                  .largeFileBytes = 64 << 20,
                                  .smallFiles = 2'000,
                                  .photos = 10'000,
                                  .fewestFiles = 1'000,
                                  .fewFiles = 10'000,
                                  .manyFiles = 100'000,
                                  .changes = 10,
                                  .cycles = 1'000};

inline constexpr Scale kTinyScale{.judgesFigures = false,
                                  .trials = 1,
                                  .quickTrials = 1,
                                  .largeFiles = 2,
                                  .largeFileBytes = 256 << 10,
                                  .smallFiles = 20,
                                  .photos = 100,
                                  .fewestFiles = 10,
                                  .fewFiles = 100,
                                  .manyFiles = 1'000,
                                  .changes = 10,
                                  .cycles = 10};

// A line whose figure is a ratio of times or of bytes that must not be above the limit.
Line RatioLine(const Scale& scale, std::wstring work, double ratio, double limit);

Line LargeCopies(const Scale& scale);
Line SmallCopies(const Scale& scale);
Line CopyAfterAbort(const Scale& scale);
Line WalkEnum(const Scale& scale);
Line RefreshEnum(const Scale& scale);
Line EnumPerItem(const Scale& scale, bool deep);
Line RefreshCalls(const Scale& scale);
Line RefreshPeakHeap(const Scale& scale);
Line CycleGrowth(const Scale& scale);

}  // namespace bench
