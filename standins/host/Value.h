#pragma once

#include <windows.h>

#include <oleauto.h>

#include <utility>

#include "standins/host/Checks.h"

namespace host {

// Owns a VARIANT. Its end may release an object and so run anybody's code: let it end outside
// every lock. Assignment swaps, so the old value ends with the right-hand side.
class Value {
public:
    Value() = default;
    explicit Value(const VARIANT& source) {
        if (source.vt == VT_BSTR) TextOf(source.bstrVal);
        const HRESULT result = VariantCopyInd(&m_variant, const_cast<VARIANT*>(&source));
        if (result == E_OUTOFMEMORY) throw Failure{result};
        Require(SUCCEEDED(result), "a VARIANT that cannot be copied");
    }
    Value(const Value& other) { other.CopyTo(&m_variant); }
    Value(Value&& other) noexcept : m_variant(std::exchange(other.m_variant, {})) {}
    Value& operator=(Value&& other) noexcept {
        std::swap(m_variant, other.m_variant);
        return *this;
    }
    ~Value() {
        if (m_variant.vt != VT_EMPTY) VariantClear(&m_variant);
    }

    const VARIANT& Get() const { return m_variant; }
    // For a call that fills an empty value.
    VARIANT* Receive() { return &m_variant; }
    void CopyTo(VARIANT* empty) const {
        Check(VariantCopy(empty, const_cast<VARIANT*>(&m_variant)));
    }

private:
    VARIANT m_variant{};
};

}  // namespace host
