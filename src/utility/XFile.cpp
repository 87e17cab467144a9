#include "utility/XFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XSystemError.h"

void CXFile::Open(std::wstring_view path, bool write) try {
    OpenEx(path, _O_BINARY | (write ? _O_CREAT | _O_RDWR : _O_RDONLY));
} catch (...) {
    RethrowTraced();
}

void CXFile::OpenEx(std::wstring_view path, int flags) try {
    Close();
    if (flags & (_O_WRONLY | _O_RDWR | _O_CREAT)) {
        CXFileUtilities::BuildDirectory(CXFileUtilities::GetPathFromFilename(path));
    } else if (!CXFileUtilities::FileExists(path)) {
        throw SystemError(ERROR_FILE_NOT_FOUND).AddParameter(L"File", path);
    }
    const std::wstring longForm = CXFileUtilities::GetUnicodePath(path);
    m_descriptor = _wopen(longForm.c_str(), flags, _S_IREAD | _S_IWRITE);
    if (m_descriptor == kClosed) throw LastRuntimeError();
} catch (...) {
    RethrowTraced();
}

void CXFile::Close() noexcept {
    if (m_descriptor != kClosed) _close(m_descriptor);
    m_descriptor = kClosed;
}

int CXFile::WriteBytes(const void* data, unsigned count) try {
    CheckFileOpen();
    const int written = _write(m_descriptor, data, count);
    if (written < 0) throw LastRuntimeError();
    return written;
} catch (...) {
    RethrowTraced();
}

void CXFile::CheckFileOpen() const try {
    if (m_descriptor == kClosed) throw CXException(XErrorCode::FileNotOpen);
} catch (...) {
    RethrowTraced();
}
