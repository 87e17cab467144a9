#include "kfilesystemtransfer/operations/KEarlierCopy.h"

#include <windows.h>

#include "utility/XFileUtilities.h"

namespace {

bool Rename(const std::wstring& from, const std::wstring& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

// The hiding place lies beside the folder, where no name that a phone chose can meet it. A file
// that cannot be moved is in use, and then the copy over it fails by itself.
CKEarlierCopy::CKEarlierCopy(const std::wstring& folder, const std::wstring& name, bool present)
    : m_path(CXFileUtilities::GetUnicodePath(CXFileUtilities::ConcatPathname(folder, name))),
      m_hidingPlace(CXFileUtilities::GetUnicodePath(folder) + L'.' +
                    std::to_wstring(GetCurrentThreadId())),
      m_moved(present && Rename(m_path, m_hidingPlace)) {}

CKEarlierCopy::~CKEarlierCopy() {
    if (!m_moved) return;
    if (m_superseded) {
        DeleteFileW(m_hidingPlace.c_str());
    } else {
        Rename(m_hidingPlace, m_path);
    }
}
