#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CXBuf;

// An owned VARIANT on its way to or from the host. A value that cannot be converted as asked
// raises a _com_error.
class CKValue {
public:
    CKValue() = default;
    ~CKValue() { VariantClear(&m_variant); }

    CKValue(CKValue&& other) noexcept : m_variant(other.Detach()) {}
    CKValue& operator=(CKValue&&) = delete;

    template <class Number>
        requires std::is_arithmetic_v<Number> || std::is_enum_v<Number>
    CKValue(VARTYPE type, Number number) {
        m_variant.vt = type;
        std::memcpy(&m_variant.llVal, &number, sizeof number);
    }
    CKValue(VARTYPE type, bool truth) : CKValue(type, truth ? VARIANT_TRUE : VARIANT_FALSE) {}
    CKValue(VARTYPE type, std::wstring_view text);
    CKValue(VARTYPE type, IUnknown* object);
    CKValue(VARTYPE type, const std::vector<std::wstring>& texts);
    CKValue(VARTYPE type, const CXBuf& bytes);

    // What stands for an optional argument that is left out.
    static CKValue Missing() { return {VT_ERROR, DISP_E_PARAMNOTFOUND}; }

    const VARIANT& Get() const { return m_variant; }
    // For the host to fill, while the value is still empty.
    VARIANT* Out() { return &m_variant; }
    VARIANT Detach() noexcept;

    std::wstring ToText();
    std::int64_t ToInt64();
    std::uint64_t ToUInt64();
    // Borrowed; may be null.
    IUnknown* ToObject();

private:
    const VARIANT& ChangeType(VARTYPE type);

    VARIANT m_variant{};
};
