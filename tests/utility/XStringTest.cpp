#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/utility/Buffers.h"
#include "utility/XBufSafeArray.h"
#include "utility/XString.h"

namespace {

using Texts = std::vector<std::wstring>;

TEST(XString, SplitsAtEachSeparatorWithoutEmptyTokens) {
    EXPECT_EQ(CXStringHelper::TokenizeString(L";a;;b c;", L";"), (Texts{L"a", L"b c"}));
    EXPECT_EQ(CXStringHelper::TokenizeString(L"a,b;c", L";,"), (Texts{L"a", L"b", L"c"}));
    EXPECT_EQ(CXStringHelper::TokenizeString(L";;", L";"), Texts{});
    EXPECT_EQ(CXStringHelper::TokenizeString(L"", nullptr), Texts{});
    for (const wchar_t* none : {L"", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(CodesOf(ErrorOf([&] { CXStringHelper::TokenizeString(L"a", none); })),
                  Codes{1010});
    }
}

TEST(XString, JoinsWithTheSeparatorBetweenEachTwo) {
    EXPECT_EQ(CXStringHelper::UnTokenizeString({L"", L"a", L"a"}, L", "), L", a, a");
    EXPECT_EQ(CXStringHelper::UnTokenizeString({}, L", "), L"");
}

TEST(XString, DecodesACodePageAndGivesNothingForInvalidBytes) {
    EXPECT_EQ(CXStringHelper::MultiByteToString("a\xE2\x82\xAC", 0, CP_UTF8), L"a\u20AC");
    EXPECT_EQ(CXStringHelper::MultiByteToString("\x80xyz", 2, 1252), L"\u20ACx");
    EXPECT_EQ(CXStringHelper::MultiByteToString("a\0b", 3, CP_UTF8), L"a");
    EXPECT_EQ(CXStringHelper::MultiByteToString("a\xFF", 0, CP_UTF8), L"");
}

TEST(XString, EncodesIntoExactlyTheBytesNeeded) {
    CXBufSafeArray bytes(BufferOf("old bytes"));
    CXStringHelper::StringToMultiByte(L"a\u20AC", bytes, CP_UTF8);
    EXPECT_EQ(BytesIn(bytes), "a\xE2\x82\xAC");
    CXStringHelper::StringToMultiByte(L"", bytes, CP_UTF8);
    EXPECT_EQ(bytes.GetSize(), 0);
}

TEST(XString, ReadsTheLeadingHexadecimalDigits) {
    const struct {
        const wchar_t* text;
        std::uint32_t value;
    } cases[] = {
        {L"0x80300001", 0x80300001},
        {L"0X8030aBcD", 0x8030ABCD},
        {L"FF", 255},
        {L"12g4", 18},
        {L"0x1234567890", 0x12345678},
        {L"-1", 0},
        {L"0x", 0},
        {L"", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(CXStringHelper::HexStringToInt(text), static_cast<std::int32_t>(value)) << text;
    }
    EXPECT_EQ(CXStringHelper::IntToString(CXStringHelper::HexStringToInt(L"FFFFFFFE")), L"-2");
}

TEST(XString, GivesEveryKindOfLineBreakOneForm) {
    EXPECT_EQ(CXStringHelper::ConvertNewlinesTo(L"x\r\ny\rz\n\r", L"\r\n"), L"x\r\ny\r\nz\r\n\r\n");
}

}  // namespace
