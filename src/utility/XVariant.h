#pragma once

#include <windows.h>

#include <comdef.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Conversions between VARIANTs and plain values. Arrays have one dimension and begin at index 0.
class CXVariant {
public:
    // The number of elements in the first dimension, whatever its lower bound.
    static std::int32_t GetSafeArraySize(const VARIANT& value);

    static _variant_t StringVectorToVariant(const std::vector<std::wstring>& texts);
    static _variant_t IntVectorToVariant(const std::vector<std::int32_t>& numbers);
    static std::vector<std::wstring> VariantToStringVector(const VARIANT& value);

    // Of any width and sign, but not by reference.
    static bool IsIntegerType(const VARIANT& value);
    // An interface pointer that is not null.
    static bool IsObject(const VARIANT& value);
    static std::int64_t ToInt(const VARIANT& value);

    // Reads the text as the XML Schema type of that name. Numbers are read as far as they go, and
    // an "integer" is VT_I8 only when it does not fit VT_I4. A "decimal" above the range of a
    // double is NaN.
    static _variant_t FromXSDString(const std::wstring& text, std::wstring_view type);
};
