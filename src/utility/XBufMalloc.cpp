#include "utility/XBufMalloc.h"

#include <cstdlib>
#include <utility>

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

CXBufMalloc::CXBufMalloc(std::int64_t size) {
    try {
        if (size > 0) Alloc(size);
    } catch (...) {
        LogSwallowed();
    }
}

CXBufMalloc::CXBufMalloc(const CXBufMalloc& source) : CXBufMalloc() {
    *this = source;
}

CXBufMalloc::CXBufMalloc(CXBufMalloc&& source) noexcept : CXBufMalloc() {
    *this = std::move(source);
}

CXBufMalloc& CXBufMalloc::operator=(const CXBufMalloc& source) try {
    if (this != &source) Copy(source.m_data, source.m_size);
    return *this;
} catch (...) {
    RethrowTraced();
}

CXBufMalloc& CXBufMalloc::operator=(CXBufMalloc&& source) noexcept {
    if (this == &source) return *this;
    Clear();
    m_size = source.m_size;
    m_data = source.Detach();
    return *this;
}

void CXBufMalloc::Alloc(std::int64_t size) try {
    Clear();
    Resize(size);
} catch (...) {
    RethrowTraced();
}

void CXBufMalloc::Realloc(std::int64_t size) try { Resize(size); } catch (...) {
    RethrowTraced();
}

void CXBufMalloc::Clear() noexcept {
    std::free(Detach());
}

void CXBufMalloc::Attach(void* data, std::int64_t size) try {
    if (!data && size > 0) throw CXException(XErrorCode::InvalidParameter);
    const size_t count = CheckedSize(size);
    if (data != m_data) Clear();
    m_data = data;
    m_size = count;
} catch (...) {
    RethrowTraced();
}

void* CXBufMalloc::Detach() noexcept {
    m_size = 0;
    return std::exchange(m_data, nullptr);
}

void CXBufMalloc::Resize(std::int64_t size, Here where) {
    const size_t count = CheckedSize(size, where);
    if (count == 0) return Clear();
    void* block = std::realloc(m_data, count);
    if (!block) throw SystemError(ERROR_OUTOFMEMORY, where);
    m_data = block;
    m_size = count;
}
