#include "utility/XBufHGlobal.h"

#include <comdef.h>

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

CXBufHGlobal::CXBufHGlobal(const CXBuf& source) {
    try {
        *this = source;
    } catch (...) {
        LogSwallowed();
    }
}

CXBufHGlobal::~CXBufHGlobal() {
    try {
        Clear();
    } catch (...) {
        LogSwallowed();
    }
}

CXBufHGlobal& CXBufHGlobal::operator=(const CXBufHGlobal& source) {
    if (this != &source) CXBuf::operator=(source);
    return *this;
}

bool CXBufHGlobal::Lock() try {
    if (!m_handle) throw CXException(XErrorCode::NotInitialized);
    m_lockedData = static_cast<BYTE*>(GlobalLock(m_handle));
    if (!m_lockedData) throw LastSystemError();
    return true;
} catch (...) {
    RethrowTraced();
}

void CXBufHGlobal::Unlock() try {
    // The result only says whether a lock remains; a failure shows in the last error alone.
    SetLastError(NO_ERROR);
    const bool stillLocked = GlobalUnlock(m_handle);
    if (GetLastError() != NO_ERROR) throw LastSystemError();
    if (stillLocked) throw CXException(XErrorCode::LockMismatch);
    m_lockedData = nullptr;
} catch (...) {
    RethrowTraced();
}

void CXBufHGlobal::Alloc(std::int64_t size) try {
    Clear();
    m_handle = GlobalAlloc(GMEM_MOVEABLE, CheckedSize(size));
    if (!m_handle) throw LastSystemError();
} catch (...) {
    RethrowTraced();
}

void CXBufHGlobal::Realloc(std::int64_t /*size*/) try { throw _com_error(E_NOTIMPL); } catch (...) {
    RethrowTraced();
}

BYTE* CXBufHGlobal::GetBuf() const try {
    if (!m_lockedData) throw CXException(XErrorCode::ArrayNotLocked);
    return m_lockedData;
} catch (...) {
    RethrowTraced();
}

void CXBufHGlobal::Clear() try {
    if (m_lockedData) Unlock();
    if (m_handle) GlobalFree(m_handle);
    m_handle = nullptr;
} catch (...) {
    RethrowTraced();
}

std::int64_t CXBufHGlobal::GetSize() const try {
    if (!m_handle) return 0;
    const SIZE_T size = GlobalSize(m_handle);
    if (size == 0) throw LastSystemError();
    return size;
} catch (...) {
    RethrowTraced();
}

Microsoft::WRL::ComPtr<IStream> CXBufHGlobal::DetachStream() try {
    if (m_lockedData) Unlock();
    Microsoft::WRL::ComPtr<IStream> stream;
    CheckHResult(CreateStreamOnHGlobal(m_handle, /*fDeleteOnRelease=*/TRUE, &stream));
    m_handle = nullptr;
    return stream;
} catch (...) {
    RethrowTraced();
}
