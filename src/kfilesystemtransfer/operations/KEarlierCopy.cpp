#include "kfilesystemtransfer/operations/KEarlierCopy.h"

#include "utility/XFileUtilities.h"
#include "utility/XHandle.h"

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

// False when the path holds anything already, or cannot be taken. This is the look that tells
// whether the path is free, and costs the copy next to nothing: under Wine, looking for a name that
// a folder lacks takes as long as the folder holds files, and the copy that finds the file there
// need not look again.
bool Claim(const std::wstring& path) {
    // The empty file stays; its handle goes at once.
    return static_cast<bool>(AdoptHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The hiding place lies beside the folder, where no name that a phone chose can meet it.
CKEarlierCopy::CKEarlierCopy(const std::wstring& folder, const std::wstring& name)
    : m_path(CXFileUtilities::GetUnicodePath(CXFileUtilities::ConcatPathname(folder, name))),
      m_hidingPlace(CXFileUtilities::GetUnicodePath(folder) + L'.' +
                    std::to_wstring(GetCurrentThreadId())),
      m_state(Decide()) {}

// A file that cannot be moved is in use, and then the copy over it fails by itself. A folder stays
// where it is, and so does the copy's failure.
CKEarlierCopy::EState CKEarlierCopy::Decide() {
    if (Claim(m_path)) return EState::Claimed;
    return IsFile(m_path) && Rename(m_path, m_hidingPlace) ? EState::Moved : EState::Kept;
}

// What was at the path, and could not be moved, stays there.
CKEarlierCopy::~CKEarlierCopy() {
    switch (m_state) {
        case EState::Moved:
            if (m_superseded) {
                Remove(m_hidingPlace);
            } else {
                Rename(m_hidingPlace, m_path);
            }
            break;
        case EState::Claimed:
            if (!m_superseded) Remove(m_path);
            break;
        case EState::Kept:
            break;
    }
}

// Asks for the very name, in place of the directory search of CXFileUtilities::FileExists: on
// some file systems such a search takes as long as the folder holds files. A copy that reports
// success and writes nothing leaves the empty file that took the path; a file time cannot tell it
// from the copy of an empty file, which a phone that gives no date leaves as it found it.
bool CKEarlierCopy::HasArrived(const std::function<bool()>& isEmptyOnPhone) const {
    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExW(m_path.c_str(), GetFileExInfoStandard, &file)) return false;
    if (m_state != EState::Claimed) return true;
    const bool empty = file.nFileSizeLow == 0 && file.nFileSizeHigh == 0;
    return !empty || isEmptyOnPhone();
}
