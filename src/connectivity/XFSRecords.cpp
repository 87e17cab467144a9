#include "connectivity/XFSRecords.h"

#include "connectivity/XPhoneTime.h"
#include "utility/XText.h"

CXFSFileInfo::CXFSFileInfo(const TELA_FILE_INFO& info)
    : name(TextOrEmpty(info.name)),
      attributes(info.attributes),
      modified(PhoneTimeOrNoDate(info.modified)),
      byteSize(info.byteSize),
      contentType(TextOrEmpty(info.contentType)) {}

CXFSFolderInfo::CXFSFolderInfo(const TELA_FOLDER_INFO& info)
    : name(TextOrEmpty(info.name)),
      attributes(info.attributes),
      modified(PhoneTimeOrNoDate(info.modified)),
      text1(TextOrEmpty(info.text1)),
      text2(TextOrEmpty(info.text2)) {}
