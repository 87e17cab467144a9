#include "host/KValue.h"

#include <comdef.h>

#include <utility>

#include "utility/XBstr.h"
#include "utility/XBufSafeArray.h"
#include "utility/XText.h"
#include "utility/XVariant.h"

CKValue::CKValue(VARTYPE type, std::wstring_view text) {
    m_variant.bstrVal = MakeBstr(text).release();
    m_variant.vt = type;
}

CKValue::CKValue(VARTYPE type, IUnknown* object) {
    if (object) object->AddRef();
    m_variant.punkVal = object;
    m_variant.vt = type;
}

CKValue::CKValue(VARTYPE, const std::vector<std::wstring>& texts)
    : m_variant(CXVariant::StringVectorToVariant(texts).Detach()) {}

CKValue::CKValue(VARTYPE, const CXBuf& bytes) {
    // Assigned, because the copying constructor would only log a failure.
    CXBufSafeArray array;
    array = bytes;
    m_variant = array.Detach().Detach();
}

VARIANT CKValue::Detach() noexcept {
    return std::exchange(m_variant, VARIANT{});
}

std::wstring CKValue::ToText() {
    if (m_variant.vt == VT_EMPTY) return {};
    return std::wstring(TextOrEmpty(ChangeType(VT_BSTR).bstrVal));
}

std::int64_t CKValue::ToInt64() {
    return ChangeType(VT_I8).llVal;
}

std::uint64_t CKValue::ToUInt64() {
    return ChangeType(VT_UI8).ullVal;
}

IUnknown* CKValue::ToObject() {
    return m_variant.vt == VT_DISPATCH ? m_variant.pdispVal : ChangeType(VT_UNKNOWN).punkVal;
}

const VARIANT& CKValue::ChangeType(VARTYPE type) {
    if (m_variant.vt == type) return m_variant;
    const HRESULT result = VariantChangeType(&m_variant, &m_variant, 0, type);
    if (FAILED(result)) _com_issue_error(result);
    return m_variant;
}
