#include "connectivity/XFSRecords.h"

#include "utility/XText.h"
#include "utility/XTime.h"

CXFSFileInfo::CXFSFileInfo(const TELA_FILE_INFO& info, std::pmr::memory_resource* memory)
    : name(TextOrEmpty(info.name), memory),
      attributes(info.attributes),
      modified(CXTime::FileTimeToVariantTime(info.modified)),
      byteSize(info.byteSize),
      contentType(TextOrEmpty(info.contentType), memory) {}

CXFSFolderInfo::CXFSFolderInfo(const TELA_FOLDER_INFO& info)
    : name(TextOrEmpty(info.name)),
      attributes(info.attributes),
      modified(CXTime::FileTimeToVariantTime(info.modified)),
      text1(TextOrEmpty(info.text1)),
      text2(TextOrEmpty(info.text2)) {}
