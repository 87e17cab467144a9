#include "utility/XBufSafeArray.h"

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"
#include "utility/XVariant.h"

namespace {

constexpr VARTYPE kByteArray = VT_ARRAY | VT_UI1;

}  // namespace

CXBufSafeArray::CXBufSafeArray(const CXBuf& source) {
    try {
        *this = source;
    } catch (...) {
        LogSwallowed();
    }
}

CXBufSafeArray::CXBufSafeArray(VARIANT* value) {
    try {
        Attach(value, false);
    } catch (...) {
        LogSwallowed();
    }
}

CXBufSafeArray::~CXBufSafeArray() {
    try {
        Clear();
    } catch (...) {
        LogSwallowed();
    }
}

CXBufSafeArray& CXBufSafeArray::operator=(const CXBufSafeArray& source) {
    if (this != &source) CXBuf::operator=(source);
    return *this;
}

bool CXBufSafeArray::Lock() try {
    CheckVariantType(&m_variant);
    void* data = nullptr;
    CheckHResult(SafeArrayAccessData(Array(), &data));
    m_lockedData = static_cast<BYTE*>(data);
    return true;
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::Unlock() try {
    CheckVariantType(&m_variant);
    CheckHResult(SafeArrayUnaccessData(Array()));
    m_lockedData.reset();
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::Alloc(std::int64_t size) try {
    Clear();
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, CheckedSize(size));
    if (!array) throw SystemError(ERROR_OUTOFMEMORY);
    Hold(array);
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::Realloc(std::int64_t size) try {
    SAFEARRAYBOUND bound{.cElements = CheckedSize(size), .lLbound = 0};
    CheckHResult(SafeArrayRedim(Array(), &bound));
} catch (...) {
    RethrowTraced();
}

BYTE* CXBufSafeArray::GetBuf() const try {
    if (!m_lockedData) throw CXException(XErrorCode::ArrayNotLocked);
    return *m_lockedData;
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::Clear() try {
    if (m_lockedData) Unlock();
    if (!Array()) return;
    // VariantClear may forget an array that it could not free.
    if (const HRESULT result = SafeArrayDestroy(Array()); FAILED(result)) throw _com_error(result);
    VariantInit(&m_variant);
} catch (...) {
    RethrowTraced();
}

std::int64_t CXBufSafeArray::GetSize() const try {
    return Array() ? CXVariant::GetSafeArraySize(m_variant) : 0;
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::Attach(VARIANT* value, bool copy) try {
    CheckVariantType(value);
    Clear();
    SAFEARRAY* array = value->parray;
    if (copy) {
        CheckHResult(SafeArrayCopy(value->parray, &array));
    } else {
        value->vt = VT_EMPTY;
    }
    Hold(array);
} catch (...) {
    RethrowTraced();
}

_variant_t CXBufSafeArray::Detach() try {
    if (m_lockedData) Unlock();
    return _variant_t(m_variant, /*fCopy=*/false);
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::CheckVariantType(const VARIANT* value) try {
    // The size is that of the first dimension, so the bytes of any other shape are miscounted.
    if (!value || value->vt != kByteArray || !value->parray ||
        SafeArrayGetDim(value->parray) != 1) {
        throw CXException(XErrorCode::InvalidVariantType);
    }
} catch (...) {
    RethrowTraced();
}

void CXBufSafeArray::Hold(SAFEARRAY* array) {
    m_variant.vt = kByteArray;
    m_variant.parray = array;
}
