#include "utility/XFileUtilities.h"

#include <optional>

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

namespace {

constexpr DWORD kMaxExpansion = 32768;

// Runs a Win32 query that answers with the length of its text, or with the room that it needs.
// Empty when the query fails; the last error says why.
template <class Query>
std::optional<std::wstring> QueryPath(Query query) {
    std::wstring path;
    DWORD answer = query(nullptr, 0);
    while (answer > path.size()) {
        path.resize(answer);
        answer = query(path.data(), path.size());
    }
    if (answer == 0) return std::nullopt;
    path.resize(answer);
    return path;
}

}  // namespace

std::wstring ExpandEnvironmentText(const std::wstring& text) {
    std::wstring buffer(kMaxExpansion, L'\0');
    const DWORD sizeWithNul = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), kMaxExpansion);
    if (sizeWithNul == 0 || sizeWithNul > kMaxExpansion) return text;
    return buffer.substr(0, buffer.find(L'\0'));
}

std::wstring CXFileUtilities::GetShortFilePath(std::wstring_view path, bool& converted) try {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetShortPathNameW(GetUnicodePath(path).c_str(), buffer, MAX_PATH);
    converted = length > 0 && length < MAX_PATH;
    std::wstring shortPath(converted ? std::wstring_view(buffer, length) : path);
    RemoveUnicodePath(shortPath);
    return shortPath;
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::GetShortFilePath(std::wstring_view path) {
    bool converted = false;
    return GetShortFilePath(path, converted);
}

std::wstring CXFileUtilities::GetLongFilePath(std::wstring_view path) try {
    const std::wstring sent =
        path.starts_with(kNetworkPrefix) ? std::wstring(path) : GetUnicodePath(path);
    std::optional<std::wstring> longPath = QueryPath(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(sent.c_str(), buffer, size); });
    if (!longPath) {
        throw LastSystemError().AddParameter(L"File", path).AddParameter(L"FileSentToWin32", sent);
    }
    RemoveUnicodePath(*longPath);
    return *longPath;
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::GetTempDirectory() try {
    const std::optional<std::wstring> setting =
        QueryPath([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
    if (!setting) throw LastSystemError();
    std::wstring folder = ExpandEnvironmentText(*setting);
    EnsurePathSeparatorAtEnd(folder);
    return GetLongFilePath(folder);
} catch (...) {
    RethrowTraced();
}
