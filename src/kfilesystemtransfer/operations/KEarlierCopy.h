#pragma once

#include <functional>
#include <string>

// Keeps what lies at a local path safe from a new copy to it, as it lies just before the copy. A
// file there, from an earlier Fetch, another transfer or the host, is moved out of the way, and put
// back unless the new one arrived: so an old file never passes for a new one, and a copy that fails
// does not destroy what may be the only copy left. Where there is none, the path is taken with an
// empty file, so that what a failed copy leaves there goes: the host would take it for the file.
class CKEarlierCopy {
public:
    CKEarlierCopy(const std::wstring& folder, const std::wstring& name);
    ~CKEarlierCopy();

    CKEarlierCopy(const CKEarlierCopy&) = delete;
    CKEarlierCopy& operator=(const CKEarlierCopy&) = delete;

    // Whether the copy has put a file at the path. An empty one where the path was taken has
    // arrived only where the phone's file is empty too; the phone is asked only then.
    bool HasArrived(const std::function<bool()>& isEmptyOnPhone) const;
    // The new copy has arrived.
    void Supersede() { m_superseded = true; }

private:
    enum class EState { Moved, Claimed, Kept };
    EState Decide();

    const std::wstring m_path;
    const std::wstring m_hidingPlace;
    const EState m_state;
    bool m_superseded = false;
};
