#include "connectivity/XCAFolderInfo.h"

#include "utility/XText.h"

CXCAFolderInfo::CXCAFolderInfo(const MED_FOLDER* folder)
    : folderID(folder->folderID),
      folderValue(folder->folderValue),
      name(TextOrEmpty(folder->name)),
      path(TextOrEmpty(folder->path)),
      folderValues(folder->guid) {}
