#include "com/ComLibrary.h"

#include "com/ComError.h"

namespace {

constexpr DWORD kLongestPath = 32768;

HMODULE FindOwnLibrary(DWORD flags) {
    static const wchar_t anchor = 0;
    HMODULE library = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags, &anchor, &library);
    return library;
}

HRESULT LastErrorAsHResult() {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

}  // namespace

HMODULE GetLibraryHandle() noexcept {
    return FindOwnLibrary(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
}

bool AddLibraryReference() noexcept {
    return FindOwnLibrary(0) != nullptr;
}

HRESULT GetLibraryPath(std::wstring& path) noexcept try {
    path.resize(kLongestPath);
    path.resize(GetModuleFileNameW(GetLibraryHandle(), path.data(), kLongestPath));
    return path.empty() ? LastErrorAsHResult() : S_OK;
} catch (...) {
    return CaughtAsHResult();
}

HRESULT FindLibraryResource(const wchar_t* type, WORD id, std::string_view& bytes) noexcept {
    const HMODULE library = GetLibraryHandle();
    const HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(id), type);
    const HGLOBAL data = resource ? LoadResource(library, resource) : nullptr;
    if (!data) return LastErrorAsHResult();
    bytes = {static_cast<const char*>(LockResource(data)), SizeofResource(library, resource)};
    return S_OK;
}
