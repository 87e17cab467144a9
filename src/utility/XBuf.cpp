#include "utility/XBuf.h"

#include <cstring>
#include <limits>

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

namespace {

void Fill(CXBuf& buffer, const void* data, size_t size) {
    buffer.Alloc(size);
    const CXLockHolder pin(buffer);
    std::memcpy(buffer.GetBuf(), data, size);
}

}  // namespace

CXBuf& CXBuf::operator=(const CXBuf& source) try {
    if (this == &source) return *this;
    const CXBufReader reader(source);
    if (!reader.Bytes().empty()) Fill(*this, reader.Bytes().data(), reader.Bytes().size());
    return *this;
} catch (...) {
    RethrowTraced();
}

void CXBuf::Copy(const void* data, int size) try {
    Clear();
    if (size <= 0) return;
    if (data) return Fill(*this, data, size);

    const CXException error(XErrorCode::InvalidParameter);
    CXLogRecord(CXLogLevel::Warning).Print(L"CXBuf::Copy- %s\n", error.GetFullText().c_str());
} catch (...) {
    RethrowTraced();
}

size_t CXBuf::CheckedSize(std::int64_t size, Here where) {
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max()) {
        throw SystemError(ERROR_OUTOFMEMORY, where);
    }
    return static_cast<size_t>(size);
}

// Pinning changes none of the bytes, so it is done to constant buffers too.
CXBufReader::CXBufReader(const CXBuf& buffer)
    : m_pin(const_cast<CXBuf&>(buffer)),
      m_bytes(reinterpret_cast<const char*>(buffer.GetBuf()), buffer.GetSize()) {}
