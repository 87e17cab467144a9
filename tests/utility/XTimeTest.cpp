#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XTime.h"

namespace {

constexpr double kTolerance = CXTime::kMillisecond / 100;
constexpr DATE kNovember23 = 40505;  // 2010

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
