#include "utility/XFileUtilities.h"

#include <algorithm>

#include "utility/XCatchChain.h"
#include "utility/XText.h"

namespace {

constexpr std::wstring_view kLongPrefix = LR"(\\?\)";
constexpr std::wstring_view kLongNetworkPrefix = LR"(\\?\UNC\)";

// Empty for a bare name.
std::wstring_view FolderOf(std::wstring_view path) {
    return path.substr(0, FindLastPathSeparator(path) + 1);
}

std::wstring_view NameOf(std::wstring_view path) {
    return path.substr(FolderOf(path).size());
}

}  // namespace

int FindLastPathSeparator(std::wstring_view path) {
    const auto last = std::find_if(path.rbegin(), path.rend(), IsPathSeparator);
    return path.rend() - last - 1;
}

std::wstring CXFileUtilities::GetFilenameFromPath(std::wstring_view path) try {
    return std::wstring(NameOf(path));
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::GetPathFromFilename(std::wstring_view path) try {
    return std::wstring(FolderOf(path));
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::GetFilenameWithoutExtension(std::wstring_view path) try {
    const std::wstring_view name = NameOf(path);
    return std::wstring(name.substr(0, name.rfind(L'.')));
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::GetFileExtension(std::wstring_view path) try {
    const std::wstring_view name = NameOf(path);
    const size_t dot = name.rfind(L'.');
    if (dot == 0 || dot == std::wstring_view::npos) return {};
    return std::wstring(name.substr(dot));
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::EnsurePathSeparatorAtEnd(std::wstring& path,
                                               std::wstring_view separator) try {
    if (!path.empty() && !IsPathSeparator(path.back())) path += separator;
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::ConcatPathname(std::wstring_view first,
                                             std::wstring_view second) try {
    if (second.empty()) return std::wstring(first);
    if (first.empty()) {
        throw CXException(XErrorCode::InvalidParameter)
            .AddParameter(L"CXFileUtilities::ConcatPathname() str1", first)
            .AddParameter(L"CXFileUtilities::ConcatPathname() str2", second);
    }
    std::wstring path;
    path.reserve(first.size() + 1 + second.size());
    path += first;
    EnsurePathSeparatorAtEnd(path);
    path += second.substr(IsPathSeparator(second.front()) ? 1 : 0);
    return path;
} catch (...) {
    RethrowTraced();
}

std::wstring CXFileUtilities::SetPathSeparator(std::wstring_view path, wchar_t separator) try {
    std::wstring changed(path);
    std::ranges::replace_if(changed, IsPathSeparator, separator);
    return changed;
} catch (...) {
    RethrowTraced();
}

bool CXFileUtilities::IsRelativePath(std::wstring_view path) {
    return !HasDrive(path) && !path.starts_with(kNetworkPrefix);
}

std::wstring CXFileUtilities::GetUnicodePath(std::wstring_view path) try {
    std::wstring longForm = SetPathSeparator(path, L'\\');
    if (IsRelativePath(longForm) || longForm.starts_with(kLongPrefix)) return longForm;
    if (longForm.starts_with(kNetworkPrefix)) {
        longForm.replace(0, kNetworkPrefix.size(), kLongNetworkPrefix);
    } else {
        longForm.insert(0, kLongPrefix);
    }
    return longForm;
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::RemoveUnicodePath(std::wstring& path) try {
    if (path.starts_with(kLongNetworkPrefix)) {
        path = ReplaceAll(path, kLongNetworkPrefix, kNetworkPrefix);
    } else if (path.starts_with(kLongPrefix)) {
        path = ReplaceAll(path, kLongPrefix, L"");
    }
} catch (...) {
    RethrowTraced();
}
