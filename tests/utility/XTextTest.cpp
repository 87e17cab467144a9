#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

#include "utility/XText.h"

namespace {

TEST(XText, FormatsWideTextOfAnyLength) {
    const std::wstring longText(5000, L'\u20AC');
    EXPECT_EQ(FormatText(L"%s|%hs|%d%%", longText.c_str(), "narrow", -1),
              longText + L"|narrow|-1%");
    EXPECT_EQ(FormatText(L"%s", L""), L"");
}

TEST(XText, TrimsBothEnds) {
    EXPECT_EQ(TrimText(L" \t\r\na b\v\f"), L"a b");
    EXPECT_EQ(TrimText(L"\\a\\b\\", L"\\"), L"a\\b");
    EXPECT_EQ(TrimText(L"  "), L"");
}

TEST(XText, ReplacesEachOccurrenceOnce) {
    EXPECT_EQ(ReplaceAll(L"%a%%", L"%", L"%%"), L"%%a%%%%");
    EXPECT_EQ(ReplaceAll(L"aaa", L"aa", L""), L"a");
    EXPECT_EQ(ReplaceAll(L"abc", L"", L"x"), L"abc");
}

TEST(XText, FoldsCaseBeyondAsciiOnlyWhereItSaysSo) {
    EXPECT_EQ(ToLower(L"@AZ[.JPG"), L"@az[.jpg");
    EXPECT_EQ(ToLower(L"\u00C4I"), L"\u00E4i");
    EXPECT_EQ(ToUpper(L"\u00E4i"), L"\u00C4I");
    EXPECT_TRUE(EqualsNoCase(L"\u00C4b", L"\u00E4B"));
    EXPECT_FALSE(EqualsNoCase(L"ab", L"ac"));
    EXPECT_TRUE(StartsWithNoCase(L"Images", L"IMAGE"));
    EXPECT_FALSE(StartsWithNoCase(L"Image", L"IMAGES"));
    EXPECT_TRUE(EqualsAsciiNoCase(L"dateTime", L"DATETIME"));
    EXPECT_FALSE(EqualsAsciiNoCase(L"\u00C4", L"\u00E4"));
}

TEST(XText, ReadsTheNumberThatATextBeginsWithInAnyLocale) {
    const struct {
        const wchar_t* text;
        std::int64_t integer;
        double real;
    } cases[] = {
        {L" \t+12abc", 12, 12.0},
        {L"-1.5e2-", -1, -150.0},
        {L"1,5", 1, 1.0},
        {L".5", 0, 0.5},
        {L"99999999999999999999", INT64_MAX, 1e20},
        {L"-99999999999999999999", INT64_MIN, -1e20},
        {L"+-1", 0, 0.0},
        {L"\u0131", 0, 0.0},
        {L"", 0, 0.0},
    };
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German"));
    for (const auto& [text, integer, real] : cases) {
        EXPECT_EQ(LeadingInteger(text), integer) << text;
        EXPECT_DOUBLE_EQ(LeadingReal(text), real) << text;
    }
    std::setlocale(LC_NUMERIC, "C");
}

// A date of 0 or of a limit would be a date that the text does not give.
TEST(XText, CountsARealAboveTheRangeOfADoubleAsNoNumberAndOneBelowItAsZero) {
    const std::wstring zeros(400, L'0');
    using Texts = std::initializer_list<std::wstring>;
    for (const std::wstring& text : Texts{L"1e400", L"-1e400-", L" +1E+400", L"1" + zeros,
                                          L"0.0001e320", L"1e99999999999999999999"}) {
        EXPECT_TRUE(std::isnan(LeadingReal(text))) << text;
    }
    for (const std::wstring& text : Texts{L"1e-400", L"-1e-400", L"0." + zeros + L"1", L"1000e-330",
                                          L"1e-99999999999999999999"}) {
        EXPECT_EQ(LeadingReal(text), 0.0) << text;
    }
}

}  // namespace
