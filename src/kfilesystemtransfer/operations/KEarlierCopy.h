#pragma once

#include <string>

// Moves the file that an earlier Fetch left at a path out of the way of a new copy, and puts it
// back unless the new one arrived. So an old file never passes for a new one, and a copy that fails
// does not destroy what may be the only copy left. Where there was none, the part that a failed
// copy left goes: the host would take it for the file.
class CKEarlierCopy {
public:
    // `present`: the folder holds a file of that name.
    CKEarlierCopy(const std::wstring& folder, const std::wstring& name, bool present);
    ~CKEarlierCopy();

    CKEarlierCopy(const CKEarlierCopy&) = delete;
    CKEarlierCopy& operator=(const CKEarlierCopy&) = delete;

    // The new copy has arrived.
    void Supersede() { m_superseded = true; }

private:
    const std::wstring m_path;
    const std::wstring m_hidingPlace;
    const bool m_present;
    const bool m_moved;
    bool m_superseded = false;
};
