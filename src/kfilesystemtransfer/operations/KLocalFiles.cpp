#include "kfilesystemtransfer/operations/KLocalFiles.h"

#include <windows.h>

#include <memory>

#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

struct SSearchCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};

// A folder that cannot be read lists as empty: the copy into it then fails by itself.
std::unordered_set<std::wstring> ListFiles(const std::wstring& folder) {
    std::unordered_set<std::wstring> names;
    const std::wstring pattern =
        CXFileUtilities::GetUnicodePath(CXFileUtilities::ConcatPathname(folder, L"*"));
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    const std::unique_ptr<void, SSearchCloser> close(search);
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            names.insert(ToLower(entry.cFileName));
        }
    } while (FindNextFileW(search, &entry));
    return names;
}

}  // namespace

bool CKLocalFiles::Holds(const std::wstring& folder, const std::wstring& name) {
    return NamesIn(folder).contains(ToLower(name));
}

void CKLocalFiles::Add(const std::wstring& folder, const std::wstring& name) {
    NamesIn(folder).insert(ToLower(name));
}

CKLocalFiles::Names& CKLocalFiles::NamesIn(const std::wstring& folder) {
    const std::wstring key = ToLower(folder);
    const auto found = m_folders.find(key);
    if (found != m_folders.end()) return found->second;
    return m_folders.emplace(key, ListFiles(folder)).first->second;
}
