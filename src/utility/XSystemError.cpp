#include "utility/XSystemError.h"

#include <cerrno>
#include <cstring>

#include "utility/XScopeExit.h"
#include "utility/XText.h"

namespace {

constexpr DWORD kUserLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

// From the module's message table, or from the system's when there is no module.
std::wstring LookUpMessage(HMODULE module, DWORD code, DWORD language) {
    const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
    wchar_t* buffer = nullptr;
    const ScopeExit release([&] { LocalFree(buffer); });
    FormatMessageW(source | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, module,
                   code, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::wstring_view text = TextOrEmpty(buffer);
    return std::wstring(text.substr(0, text.find_last_not_of(kWhiteSpace) + 1));
}

}  // namespace

std::wstring GetSystemErrorText(DWORD code, DWORD language) {
    std::wstring text = LookUpMessage(nullptr, code, language ? language : kUserLanguage);
    if (text.empty()) text = LookUpMessage(nullptr, code, kUserLanguage);
    const HMODULE winhttp = GetModuleHandleW(L"winhttp.dll");
    if (text.empty() && winhttp) text = LookUpMessage(winhttp, code, kUserLanguage);
    if (!text.empty()) return text;
    return FormatText(L"Unable to format error message from error number %d", code);
}

CXException SystemError(DWORD code, Here where) {
    return CXException(GetSystemErrorText(code), HRESULT_FROM_WIN32(code), where);
}

CXException LastSystemError(Here where) {
    return SystemError(GetLastError(), where);
}

CXException LastRuntimeError(Here where) {
    const int code = errno;
    wchar_t text[1024];
    if (_wcserror_s(text, std::size(text), code)) return CXException(XErrorCode::Undefined, where);
    return CXException(text, code, where);
}
