#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "connectivity/api/TelaResult.h"

namespace phone {

// A file on the PC during a copy. Each call lets go of the lock.
class PcFile {
public:
    PcFile() = default;
    // Removes a file that was created and not finished.
    ~PcFile();

    PcFile(const PcFile&) = delete;
    PcFile& operator=(const PcFile&) = delete;

    TelaResult Open(std::wstring_view folder, std::wstring_view name);
    DWORD Size() const { return m_info.nFileSizeLow; }
    FILETIME Modified() const { return m_info.ftLastWriteTime; }
    bool Read(std::span<char> bytes);

    // Takes the name as it is, wherever that leads. A target that is no folder is the file itself.
    TelaResult Create(const std::wstring& target, std::wstring_view name);
    bool Write(std::string_view bytes);
    void Finish(const FILETIME& modified);
    // Leaves the file as far as it was written.
    void Abandon() { m_unfinished.clear(); }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    BY_HANDLE_FILE_INFORMATION m_info{};
    std::wstring m_unfinished;
};

}  // namespace phone
