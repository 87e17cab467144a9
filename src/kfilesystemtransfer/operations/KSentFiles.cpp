#include "kfilesystemtransfer/operations/KSentFiles.h"

#include <windows.h>

#include <cwctype>

#include "connectivity/XTELAFileSystem.h"
#include "connectivity/XTelaError.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

// What a Windows function that fills a buffer of a given length gives for the path; empty when it
// fails. It answers a length that includes the closing NUL when the buffer is too short.
template <class Function>
std::wstring Filled(Function fill, const std::wstring& path) {
    std::wstring result(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(path.c_str(), result.data(), result.size());
        if (length == 0) return {};
        if (length < result.size()) return result.substr(0, length);
        result.resize(length);
    }
}

DWORD WINAPI GetFullPath(const wchar_t* path, wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(path, size, buffer, nullptr);
}

// A name that Windows made short holds this; a short name without it is the long one.
constexpr wchar_t kShortNameMark = L'~';

// "\\?\C:\…" and "\\.\C:\…" name the file of "C:\…", and "\\?\UNC\…" that of "\\…".
constexpr std::wstring_view kDevicePrefixes[] = {LR"(\\?\)", LR"(\\.\)"};
constexpr std::wstring_view kUncDevice = LR"(UNC\)";
constexpr std::wstring_view kNetworkPrefix = LR"(\\)";

bool IsDrivePath(std::wstring_view path) {
    return path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
}

// The path without the prefix that only tells Windows how to read it. Other device paths, such as
// those of volumes, stay as they are.
std::wstring WithoutDevicePrefix(std::wstring_view path) {
    for (const std::wstring_view prefix : kDevicePrefixes) {
        if (!path.starts_with(prefix)) continue;
        const std::wstring_view rest = path.substr(prefix.size());
        if (IsDrivePath(rest)) return std::wstring(rest);
        if (StartsWithNoCase(rest, kUncDevice)) {
            return std::wstring(kNetworkPrefix).append(rest.substr(kUncDevice.size()));
        }
    }
    return std::wstring(path);
}

// One PC file has one key however its path is written: a device prefix, ".", "..", doubled
// separators and short names are taken away as Windows takes them. The text itself stands where
// Windows cannot tell, and a file that is not there keeps its full path. The long form is asked
// for only where a short name may stand, for Windows looks up every folder of the path, which
// under Wine took longer than a small file's copy.
std::wstring PcKey(std::wstring_view pcPath) {
    std::wstring path = WithoutDevicePrefix(pcPath);
    if (std::wstring full = Filled(GetFullPath, path); !full.empty()) path = std::move(full);
    if (path.find(kShortNameMark) != std::wstring::npos) {
        if (std::wstring longPath = Filled(GetLongPathNameW, path); !longPath.empty()) {
            path = std::move(longPath);
        }
    }
    return ToLower(path);
}

// What the API names: the path rooted as the file system hands it over, so that "E:\Media" and
// "\\E:\Media", or "Music" and "\\Music" on named storages, are one; then each run of separators
// one, as the phone takes "E:\\Media\" for "E:\Media"; without regard to case.
std::wstring PhoneKey(std::wstring_view phonePath) {
    const std::wstring rooted =
        CXTELAFileSystem::GetRootedT70Path(CXFileUtilities::SetPathSeparator(phonePath, L'\\'));
    std::wstring key;
    for (const wchar_t c : ToLower(rooted)) {
        if (c != L'\\' || !key.ends_with(L'\\')) key += c;
    }
    if (key.ends_with(L'\\')) key.pop_back();
    return key;
}

}  // namespace

void CKSentFiles::CheckFree(std::wstring_view pcPath, std::wstring_view phonePath) {
    if (!HoldsOther(pcPath, phonePath)) return;
    m_refused.insert(PcKey(pcPath));
    throw TelaError(kTelaFileExists);
}

bool CKSentFiles::Add(std::wstring_view pcPath, const std::wstring& phonePath) {
    std::wstring pcFile = PcKey(pcPath);
    m_phonePaths[pcFile] = phonePath;
    return m_pcFiles.insert_or_assign(PhoneKey(phonePath), std::move(pcFile)).second;
}

const std::wstring* CKSentFiles::Find(std::wstring_view pcPath) const {
    const auto sent = m_phonePaths.find(PcKey(pcPath));
    return sent == m_phonePaths.end() ? nullptr : &sent->second;
}

bool CKSentFiles::HoldsOther(std::wstring_view pcPath, std::wstring_view phonePath) const {
    const auto held = m_pcFiles.find(PhoneKey(phonePath));
    return held != m_pcFiles.end() && held->second != PcKey(pcPath);
}

bool CKSentFiles::WasRefused(std::wstring_view pcPath) const {
    return m_refused.contains(PcKey(pcPath));
}
