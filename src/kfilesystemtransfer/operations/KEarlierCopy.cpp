#include "kfilesystemtransfer/operations/KEarlierCopy.h"

#include <windows.h>

#include "utility/XFileUtilities.h"

namespace {

bool Rename(const std::wstring& from, const std::wstring& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// A fetched file may have been made read-only since, and then would stay in the hiding place for
// good, where it also keeps the next earlier copy from being moved there.
void Remove(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

}  // namespace

// The hiding place lies beside the folder, where no name that a phone chose can meet it. A file
// that cannot be moved is in use, and then the copy over it fails by itself.
CKEarlierCopy::CKEarlierCopy(const std::wstring& folder, const std::wstring& name, bool present)
    : m_path(CXFileUtilities::GetUnicodePath(CXFileUtilities::ConcatPathname(folder, name))),
      m_hidingPlace(CXFileUtilities::GetUnicodePath(folder) + L'.' +
                    std::to_wstring(GetCurrentThreadId())),
      m_present(present),
      m_moved(present && Rename(m_path, m_hidingPlace)) {}

// An earlier copy that could not be moved is still at the path, and stays there.
CKEarlierCopy::~CKEarlierCopy() {
    if (m_superseded) {
        if (m_moved) Remove(m_hidingPlace);
    } else if (m_moved) {
        Rename(m_hidingPlace, m_path);
    } else if (!m_present) {
        Remove(m_path);
    }
}
