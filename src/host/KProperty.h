#pragma once

#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CXBuf;

// A constant text laid out as a BSTR, so that naming a property to the host allocates nothing.
template <size_t Capacity>
class CKBstrConstant {
public:
    template <size_t Size>
    consteval CKBstrConstant(const wchar_t (&text)[Size])
        : m_byteLength((Size - 1) * sizeof(wchar_t)) {
        static_assert(Size <= Capacity);
        std::copy_n(text, Size, m_text);
    }

    // For an [in] argument only.
    BSTR Get() const { return const_cast<BSTR>(m_text); }

private:
    DWORD m_byteLength;
    wchar_t m_text[Capacity]{};
};

using KPropertyName = CKBstrConstant<32>;
using KNamespace = CKBstrConstant<256>;

// How a property of a host item is addressed.
struct SKProperty {
    KPropertyName name;
    const KNamespace& ns;
};

// A property with the VARIANT type in which this component writes it.
template <VARTYPE Type, class Value>
struct SKTypedProperty : SKProperty {};

using KTextProperty = SKTypedProperty<VT_BSTR, std::wstring_view>;
using KBoolProperty = SKTypedProperty<VT_BOOL, bool>;
using KIntProperty = SKTypedProperty<VT_INT, INT>;
using KUIntProperty = SKTypedProperty<VT_UINT, UINT>;
using KUInt32Property = SKTypedProperty<VT_UI4, ULONG>;
using KInt64Property = SKTypedProperty<VT_I8, std::int64_t>;
using KRealProperty = SKTypedProperty<VT_R8, double>;
using KDateProperty = SKTypedProperty<VT_DATE, DATE>;
using KObjectProperty = SKTypedProperty<VT_UNKNOWN, IUnknown*>;
using KTextsProperty = SKTypedProperty<VT_ARRAY | VT_BSTR, std::vector<std::wstring>>;
using KBytesProperty = SKTypedProperty<VT_ARRAY | VT_UI1, CXBuf>;
