#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XText.h"
#include "utility/XTime.h"

namespace {

constexpr double kTolerance = CXTime::kMillisecond / 100;
constexpr DATE kNovember23 = 40505;  // 2010

constexpr double kDayMilliseconds = 86'400'000;

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0,
                WORD millisecond = 0) {
    return {.wYear = year,
            .wMonth = month,
            .wDay = day,
            .wHour = hour,
            .wMinute = minute,
            .wSecond = second,
            .wMilliseconds = millisecond};
}

std::wstring FieldsOf(const SYSTEMTIME& time) {
    return FormatText(L"%04u-%02u-%02u %02u:%02u:%02u.%03u", time.wYear, time.wMonth, time.wDay,
                      time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

// The time that an OLE date stands for. The system reads the whole seconds back; the milliseconds,
// which it leaves out, are read here from the fraction, which counts forward from midnight on
// either side of 30 December 1899.
std::wstring FieldsOf(DATE date) {
    const double day = std::trunc(date);
    const double milliseconds = std::floor(std::abs(date - day) * kDayMilliseconds);
    const double wholeSeconds = milliseconds - std::fmod(milliseconds, 1000);
    SYSTEMTIME time{};
    EXPECT_TRUE(
        VariantTimeToSystemTime(day + std::copysign(wholeSeconds / kDayMilliseconds, date), &time))
        << date;
    time.wMilliseconds = static_cast<WORD>(milliseconds - wholeSeconds);
    return FieldsOf(time);
}

// The program runs east of UTC, as its CMakeLists.txt sets, so that a file time that went through
// local time would show.
TEST(XTime, PlacesADateInTheMiddleOfItsMillisecondAndKeepsAFileTimeInUtc) {
    const SYSTEMTIME noon{
        .wYear = 2010, .wMonth = 11, .wDay = 23, .wHour = 12, .wMilliseconds = 999};
    FILETIME fileTime{};
    FILETIME localTime{};
    ASSERT_TRUE(SystemTimeToFileTime(&noon, &fileTime) &&
                FileTimeToLocalFileTime(&fileTime, &localTime));
    ASSERT_EQ(CompareFileTime(&localTime, &fileTime), 1) << "the program does not run east of UTC";

    const DATE expected = kNovember23 + 0.5 + 999.5 / 86'400'000;
    EXPECT_NEAR(CXTime::SystemTimeToVariantTime(noon), expected, kTolerance);
    EXPECT_NEAR(CXTime::FileTimeToVariantTime(fileTime), expected, kTolerance);
}

// Before 30 December 1899 the days count back from 0, but the time of day still counts forward.
TEST(XTime, PlacesADateBefore1900InTheMiddleOfItsMillisecondToo) {
    const struct {
        SYSTEMTIME time;
        DATE date;
    } cases[] = {
        // The file time 0, which phones give for no date.
        {Time(1601, 1, 1), -109'205 - 0.5 / kDayMilliseconds},
        {Time(1800, 2, 28, 23, 59, 59, 999), -36'464 - 86'399'999.5 / kDayMilliseconds},
        {Time(1899, 12, 29, 6, 0, 0, 500), -1.25 - 500.5 / kDayMilliseconds},
        {Time(1899, 12, 29), -1 - 0.5 / kDayMilliseconds},
        {Time(1899, 12, 30, 0, 0, 0, 999), 999.5 / kDayMilliseconds},
    };
    for (const auto& [time, date] : cases) {
        SCOPED_TRACE(testing::Message() << time.wYear << '-' << time.wMonth << '-' << time.wDay);
        FILETIME fileTime{};
        ASSERT_TRUE(SystemTimeToFileTime(&time, &fileTime));
        for (const DATE converted :
             {CXTime::SystemTimeToVariantTime(time), CXTime::FileTimeToVariantTime(fileTime)}) {
            EXPECT_NEAR(converted, date, kTolerance);
            EXPECT_EQ(FieldsOf(converted), FieldsOf(time));
        }
    }
    EXPECT_NEAR(CXTime::ParseW3CDate(L"1601-01-01T00:00:00Z"), cases[0].date, kTolerance);
}

TEST(XTime, ReadsTheWallClockTimeOfAW3CDate) {
    constexpr DATE kAfternoon = kNovember23 + (14 * 3600 + 5 * 60 + 1.0005) / 86'400;
    const struct {
        const wchar_t* text;
        DATE date;
    } cases[] = {
        {L"2010-11-23T14:05:01Z", kAfternoon},
        {L"2010-11-23T14:05:01+02:00", kAfternoon},
        {L"2010-11-23T14:05:01.123456789+02:00", kAfternoon},
        {L"2010-11-23T14:05:01", 0.0},
        {L"yesterday", 0.0},
    };
    for (const auto& [text, date] : cases) {
        EXPECT_NEAR(CXTime::ParseW3CDate(text), date, kTolerance) << text;
    }
}

TEST(XTime, RefusesATimeOutOfRange) {
    EXPECT_EQ(CodesOf(ErrorOf([] { CXTime::ParseW3CDate(L"2010-13-23T14:05:01Z"); })), Codes{2002});
    EXPECT_EQ(CodesOf(ErrorOf([] { CXTime::FileTimeToVariantTime({~0UL, ~0UL}); })), Codes{2002});
}

TEST(XTime, FormatsADateOrSaysThatItIsInvalid) {
    EXPECT_NE(CXTime::FormatDate(kNovember23, 0).find(L"2010"), std::wstring::npos);
    EXPECT_EQ(CXTime::FormatDate(1e12, 0), L"Invalid DateTime");
}

}  // namespace
