#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/utility/Buffers.h"
#include "utility/XBufSafeArray.h"
#include "utility/XVariant.h"

namespace {

using Texts = std::vector<std::wstring>;
using Numbers = std::vector<std::int32_t>;

_variant_t ArrayOf(VARTYPE elementType, LONG lowerBound, ULONG count) {
    _variant_t array;
    array.vt = VT_ARRAY | elementType;
    array.parray = SafeArrayCreateVector(elementType, lowerBound, count);
    return array;
}

Numbers NumbersIn(const VARIANT& array) {
    EXPECT_EQ(array.vt, VT_ARRAY | VT_I4);
    const auto* first = static_cast<const std::int32_t*>(array.parray->pvData);
    return {first, first + array.parray->rgsabound[0].cElements};
}

TEST(XVariant, CarriesTextsThroughAnArray) {
    for (const Texts& texts : {Texts{L"a", L"", L"\u20AC"}, Texts{}}) {
        const _variant_t array = CXVariant::StringVectorToVariant(texts);
        EXPECT_EQ(array.vt, VT_ARRAY | VT_BSTR);
        EXPECT_EQ(CXVariant::VariantToStringVector(array), texts);
    }
    EXPECT_EQ(CXVariant::VariantToStringVector(ArrayOf(VT_BSTR, 0, 1)), Texts{L""});
}

TEST(XVariant, ReadsTextsOnlyFromAZeroBasedArrayOfTexts) {
    const auto errorOf = [](const VARIANT& value) {
        return CodesOf(ErrorOf([&] { CXVariant::VariantToStringVector(value); }));
    };
    const _variant_t numbers = ArrayOf(VT_I4, 0, 1);
    VARIANT mislabelled = numbers;
    mislabelled.vt = VT_ARRAY | VT_BSTR;

    SAFEARRAYBOUND bounds[] = {{1, 0}, {1, 0}};
    _variant_t square;
    square.vt = VT_ARRAY | VT_BSTR;
    square.parray = SafeArrayCreate(VT_BSTR, std::size(bounds), bounds);

    EXPECT_EQ(errorOf(mislabelled), Codes{1015});
    EXPECT_EQ(errorOf(ArrayOf(VT_VARIANT, 0, 1)), Codes{1015});
    EXPECT_EQ(errorOf(square), Codes{1015});
    EXPECT_EQ(errorOf(ArrayOf(VT_BSTR, 1, 1)), Codes{DISP_E_BADINDEX});
}

TEST(XVariant, CountsTheElementsOfAnArray) {
    _variant_t array = ArrayOf(VT_UI1, 1, 5);
    EXPECT_EQ(CXVariant::GetSafeArraySize(array), 5);

    VARIANT value{};
    value.pparray = &array.parray;
    for (const int type : {int{VT_I4}, VT_BYREF | VT_ARRAY | VT_UI1}) {
        value.vt = type;
        EXPECT_EQ(CodesOf(ErrorOf([&] { CXVariant::GetSafeArraySize(value); })), Codes{1015});
    }
}

TEST(XVariant, WidensEachIntegerTypeByItsOwnSign) {
    const struct {
        VARTYPE type;
        std::int64_t number;
    } cases[] = {
        {VT_I1, -2},           {VT_UI1, 0xFE},         {VT_I2, -2},          {VT_UI2, 0xFFFE},
        {VT_I4, -2},           {VT_INT, -2},           {VT_UI4, 0xFFFFFFFE}, {VT_UINT, 0xFFFFFFFE},
        {VT_I8, -0x100000002}, {VT_UI8, -0x100000002},
    };
    VARIANT value{};
    value.llVal = -0x100000002;
    for (const auto& [type, number] : cases) {
        value.vt = type;
        EXPECT_TRUE(CXVariant::IsIntegerType(value)) << type;
        EXPECT_EQ(CXVariant::ToInt(value), number) << type;
    }
    for (const int type : {int{VT_BOOL}, int{VT_R8}, VT_BYREF | VT_I4}) {
        value.vt = type;
        EXPECT_FALSE(CXVariant::IsIntegerType(value)) << type;
        EXPECT_EQ(CodesOf(ErrorOf([&] { CXVariant::ToInt(value); })), Codes{1010}) << type;
    }
}

TEST(XVariant, TakesOnlyALiveInterfacePointerForAnObject) {
    VARIANT value{};
    value.vt = VT_UNKNOWN;
    EXPECT_FALSE(CXVariant::IsObject(value));
    value.byref = &value;
    for (const VARTYPE type : {VT_UNKNOWN, VT_DISPATCH, VT_BSTR}) {
        value.vt = type;
        EXPECT_EQ(CXVariant::IsObject(value), type != VT_BSTR);
    }
}

TEST(XVariant, ReadsAnXSDIntegerInTheWidthThatItNeeds) {
    const struct {
        const wchar_t* text;
        VARTYPE type;
        std::int64_t number;
    } cases[] = {
        {L"2147483648", VT_I8, 2147483648},
        {L"2147483647", VT_I4, INT32_MAX},
        {L"-2147483649", VT_I8, -2147483649},
        {L"-2147483648", VT_I4, INT32_MIN},
        {L" 12abc", VT_I4, 12},
        {L"", VT_I4, 0},
    };
    for (const auto& [text, type, number] : cases) {
        const _variant_t value = CXVariant::FromXSDString(text, L"Integer");
        EXPECT_EQ(value.vt, type) << text;
        EXPECT_EQ(CXVariant::ToInt(value), number) << text;
    }
}

TEST(XVariant, ReadsTheOtherSingleXSDValues) {
    const struct {
        const wchar_t* text;
        const wchar_t* type;
        _variant_t value;
    } cases[] = {
        {L"-1.5e2x", L"decimal", -150.0}, {L" a ", L"string", L" a "},
        {L"TRUE", L"boolean", true},      {L"1", L"boolean", true},
        {L"true ", L"boolean", false},    {L"", L"boolean", false},
    };
    for (const auto& [text, type, expected] : cases) {
        const _variant_t value = CXVariant::FromXSDString(text, type);
        EXPECT_TRUE(value.vt == expected.vt && value == expected) << text;
    }
    const _variant_t date = CXVariant::FromXSDString(L"2010-11-23T12:00:00Z", L"DATETIME");
    EXPECT_EQ(date.vt, VT_DATE);
    EXPECT_NEAR(date.date, 40505.5, 1e-6);
}

TEST(XVariant, ReadsXSDLists) {
    EXPECT_EQ(NumbersIn(CXVariant::FromXSDString(L"1, 2,,-9999999999,4294967296", L"integerlist")),
              (Numbers{1, 2, INT32_MIN, INT32_MAX}));
    EXPECT_EQ(NumbersIn(CXVariant::FromXSDString(L"", L"integerlist")), Numbers{});
    EXPECT_EQ(CXVariant::VariantToStringVector(CXVariant::FromXSDString(L"a, b", L"stringlist")),
              (Texts{L"a", L" b"}));
}

TEST(XVariant, DecodesBase64AndSkipsForeignCharacters) {
    const struct {
        const wchar_t* text;
        std::string_view bytes;
    } cases[] = {{L"YWJj", "abc"}, {L" YW\r\nJj /w==", "abc\xFF"}, {L"!?", ""}, {L"", ""}};
    for (const auto& [text, bytes] : cases) {
        _variant_t value = CXVariant::FromXSDString(text, L"base64Binary");
        EXPECT_EQ(BytesIn(CXBufSafeArray(&value)), bytes) << text;
    }
}

TEST(XVariant, NamesAnUnknownXSDType) {
    const CXException error = ErrorOf([] { CXVariant::FromXSDString(L"1", L"Int"); });
    EXPECT_EQ(CodesOf(error), Codes{2018});
    EXPECT_EQ(error.GetAttribute(L"XSDType"), L"Int");
}

}  // namespace
