#include "tests/utility/ImportHook.h"
#include "tests/utility/LogFixture.h"
#include "utility/XTimer.h"

namespace {

using XTimer = LogFixture;

LONGLONG g_microseconds = 0;

BOOL WINAPI ReadCounter(LARGE_INTEGER* ticks) {
    ticks->QuadPart = g_microseconds;
    return TRUE;
}

BOOL WINAPI ReadFrequency(LARGE_INTEGER* perSecond) {
    perSecond->QuadPart = 1'000'000;
    return TRUE;
}

void Measure() {
    const ImportHook counter(QueryPerformanceCounter, ReadCounter);
    const ImportHook frequency(QueryPerformanceFrequency, ReadFrequency);
    const CXTimer debug(L"debug");
    const CXTimer atThreshold(L"at the threshold", 13.5, true);
    CXTimer info(L"first", 0.0, true);
    g_microseconds += 12'500;
    EXPECT_EQ(info.Stop(), 12.5);
    EXPECT_EQ(info.Stop(), 0.0);
    info.Start(L"second");
    g_microseconds += 1'000;
}

TEST_F(XTimer, LogsEachMeasurementAboveItsThresholdOnceAtItsLevel) {
    Lines expected = {L"==TIMER==\tfirst\t12.50000000\tms", L"", L"",
                      L"==TIMER==\tsecond\t1.00000000\tms", L"", L""};
    LogToFile(3, L"%TMP%\\info.log");
    InFreshProcess([] { Measure(); });
    EXPECT_EQ(LoggedTexts(L"info.log"), expected);

    expected.insert(expected.end(), {L"==TIMER==\tdebug\t13.50000000\tms", L"", L""});
    LogToFile(4, L"%TMP%\\debug.log");
    InFreshProcess([] { Measure(); });
    EXPECT_EQ(LoggedTexts(L"debug.log"), expected);
}

}  // namespace
