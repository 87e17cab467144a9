#pragma once

#include <string>

#include "connectivity/api/TelaContent.h"

// One of the phone's content folders.
class CXCAFolderInfo {
public:
    CXCAFolderInfo() = default;
    explicit CXCAFolderInfo(const MED_FOLDER* folder);

    DWORD folderID = 0;
    DWORD folderValue = 0;
    std::wstring name;
    std::wstring path;
    GUID folderValues{};  // what the change log calls the folder; null when it has no GUID
};
