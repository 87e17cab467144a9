#include "utility/XVariant.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "utility/XBase64.h"
#include "utility/XBstr.h"
#include "utility/XBufSafeArray.h"
#include "utility/XCatchChain.h"
#include "utility/XString.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"
#include "utility/XTime.h"

namespace {

_variant_t NewArray(VARTYPE elementType, size_t count, Here where = {}) {
    VARIANT array{};
    array.parray = SafeArrayCreateVectorEx(elementType, 0, count, nullptr);
    if (!array.parray) throw LastSystemError(where);
    array.vt = VT_ARRAY | elementType;
    return _variant_t(array, /*fCopy=*/false);
}

std::optional<std::int64_t> IntegerOf(const VARIANT& value) {
    switch (value.vt) {
        case VT_I1:
            return static_cast<std::int8_t>(value.cVal);
        case VT_UI1:
            return value.bVal;
        case VT_I2:
            return value.iVal;
        case VT_UI2:
            return value.uiVal;
        case VT_I4:
        case VT_INT:
            return value.lVal;
        case VT_UI4:
        case VT_UINT:
            return value.ulVal;
        case VT_I8:
        case VT_UI8:
            return value.llVal;
        default:
            return std::nullopt;
    }
}

_variant_t ReadInteger(const std::wstring& text) {
    const std::int64_t number = LeadingInteger(text);
    return std::in_range<LONG>(number) ? _variant_t(static_cast<LONG>(number)) : _variant_t(number);
}

_variant_t ReadDecimal(const std::wstring& text) {
    return _variant_t(LeadingReal(text));
}

_variant_t ReadString(const std::wstring& text) {
    return _variant_t(text.c_str());
}

_variant_t ReadBoolean(const std::wstring& text) {
    return _variant_t(EqualsAsciiNoCase(text, L"true") || text == L"1");
}

_variant_t ReadDateTime(const std::wstring& text) {
    return _variant_t(CXTime::ParseW3CDate(text), VT_DATE);
}

_variant_t ReadBase64(const std::wstring& text) {
    CXBufSafeArray bytes;
    DecodeBase64(text, bytes);
    return bytes.Detach();
}

_variant_t ReadIntegerList(const std::wstring& text) {
    using Limits = std::numeric_limits<std::int32_t>;
    std::vector<std::int32_t> numbers;
    for (const std::wstring& item : CXStringHelper::TokenizeString(text, L",")) {
        numbers.push_back(
            std::clamp<std::int64_t>(LeadingInteger(item), Limits::min(), Limits::max()));
    }
    return CXVariant::IntVectorToVariant(numbers);
}

_variant_t ReadStringList(const std::wstring& text) {
    return CXVariant::StringVectorToVariant(CXStringHelper::TokenizeString(text, L","));
}

struct SXSDType {
    std::wstring_view name;
    _variant_t (*read)(const std::wstring& text);
};

constexpr SXSDType kXSDTypes[] = {
    {L"integer", ReadInteger},         {L"decimal", ReadDecimal},
    {L"string", ReadString},           {L"boolean", ReadBoolean},
    {L"dateTime", ReadDateTime},       {L"base64binary", ReadBase64},
    {L"integerlist", ReadIntegerList}, {L"stringlist", ReadStringList},
};

}  // namespace

std::int32_t CXVariant::GetSafeArraySize(const VARIANT& value) try {
    if ((value.vt & (VT_ARRAY | VT_BYREF)) != VT_ARRAY || !value.parray) {
        throw CXException(XErrorCode::InvalidVariantType);
    }
    LONG lower = 0;
    LONG upper = 0;
    CheckHResult(SafeArrayGetLBound(value.parray, 1, &lower));
    CheckHResult(SafeArrayGetUBound(value.parray, 1, &upper));
    return upper - lower + 1;
} catch (...) {
    RethrowTraced();
}

_variant_t CXVariant::StringVectorToVariant(const std::vector<std::wstring>& texts) try {
    _variant_t array = NewArray(VT_BSTR, texts.size());
    for (LONG index = 0; index < std::ssize(texts); ++index) {
        CheckHResult(SafeArrayPutElement(array.parray, &index, MakeBstr(texts[index]).get()));
    }
    return array;
} catch (...) {
    RethrowTraced();
}

_variant_t CXVariant::IntVectorToVariant(const std::vector<std::int32_t>& numbers) try {
    _variant_t array = NewArray(VT_I4, numbers.size());
    for (LONG index = 0; index < std::ssize(numbers); ++index) {
        std::int32_t number = numbers[index];
        CheckHResult(SafeArrayPutElement(array.parray, &index, &number));
    }
    return array;
} catch (...) {
    RethrowTraced();
}

std::vector<std::wstring> CXVariant::VariantToStringVector(const VARIANT& value) try {
    VARTYPE elementType = VT_EMPTY;
    if (value.vt == (VT_ARRAY | VT_BSTR)) {
        CheckHResult(SafeArrayGetVartype(value.parray, &elementType));
    }
    // Each element is read by one index: an array of more dimensions would have more read.
    if (elementType != VT_BSTR || SafeArrayGetDim(value.parray) != 1) {
        throw CXException(XErrorCode::InvalidVariantType);
    }

    std::vector<std::wstring> texts(GetSafeArraySize(value));
    for (LONG index = 0; index < std::ssize(texts); ++index) {
        BSTR text = nullptr;
        CheckHResult(SafeArrayGetElement(value.parray, &index, &text));
        const UniqueBstr owner(text);
        texts[index] = TextOrEmpty(text);
    }
    return texts;
} catch (...) {
    RethrowTraced();
}

bool CXVariant::IsIntegerType(const VARIANT& value) {
    return IntegerOf(value).has_value();
}

bool CXVariant::IsObject(const VARIANT& value) {
    return (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal;
}

std::int64_t CXVariant::ToInt(const VARIANT& value) try {
    if (const auto number = IntegerOf(value)) return *number;
    throw CXException(XErrorCode::InvalidParameter);
} catch (...) {
    RethrowTraced();
}

_variant_t CXVariant::FromXSDString(const std::wstring& text, std::wstring_view type) try {
    for (const auto& [name, read] : kXSDTypes) {
        if (EqualsAsciiNoCase(type, name)) return read(text);
    }
    throw CXException(XErrorCode::UnsupportedXSDType).AddParameter(L"XSDType", type);
} catch (...) {
    RethrowTraced();
}
