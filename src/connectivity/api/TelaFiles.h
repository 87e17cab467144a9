#pragma once

#include <cstddef>

#include "connectivity/api/TelaCommon.h"

// The structures of a phone's file system, VOLAPI.

// The option word of TELACopyFile: which folders are on the phone, and the API's own copy modes.
inline constexpr DWORD kTelaCopyFromPhone = 0x02;
inline constexpr DWORD kTelaCopyToPhone = 0x04;
inline constexpr DWORD kTelaCopyWithinPhone = 0x08;
inline constexpr DWORD kTelaCopyNewer = 0x10;
inline constexpr DWORD kTelaCopyAlways = 0x20;

// The option words of TELAGetFolderInfo and TELAGetFileMetadata.
inline constexpr DWORD kTelaListFolder = 0x1002;
inline constexpr DWORD kTelaListTree = 0x1004;
inline constexpr DWORD kTelaMetadataWithPicture = 0x1008;

struct TELA_FILE_INFO {
    const wchar_t* name;
    DWORD attributes;
    FILETIME modified;
    DWORD byteSize;
    const wchar_t* contentType;
};
static_assert(sizeof(TELA_FILE_INFO) == 24 && offsetof(TELA_FILE_INFO, attributes) == 4 &&
              offsetof(TELA_FILE_INFO, modified) == 8 && offsetof(TELA_FILE_INFO, byteSize) == 16 &&
              offsetof(TELA_FILE_INFO, contentType) == 20);

struct TELA_FOLDER_INFO {
    DWORD reserved0;
    const wchar_t* name;
    DWORD reserved8;
    DWORD attributes;
    FILETIME modified;
    const wchar_t* text1;
    const wchar_t* text2;
};
static_assert(sizeof(TELA_FOLDER_INFO) == 32 && offsetof(TELA_FOLDER_INFO, name) == 4 &&
              offsetof(TELA_FOLDER_INFO, attributes) == 12 &&
              offsetof(TELA_FOLDER_INFO, modified) == 16 &&
              offsetof(TELA_FOLDER_INFO, text1) == 24 && offsetof(TELA_FOLDER_INFO, text2) == 28);

struct TELA_FOLDER_CONTENT {
    DWORD size;
    TELA_FOLDER_INFO* info;
    const wchar_t* name;  // the folder's full path
    LONG fileCount;
    TELA_FILE_INFO* files;
    LONG subfolderCount;
    TELA_FOLDER_CONTENT* subfolders;
    DWORD reserved[2];
};
static_assert(sizeof(TELA_FOLDER_CONTENT) == 36 && offsetof(TELA_FOLDER_CONTENT, info) == 4 &&
              offsetof(TELA_FOLDER_CONTENT, name) == 8 &&
              offsetof(TELA_FOLDER_CONTENT, fileCount) == 12 &&
              offsetof(TELA_FOLDER_CONTENT, files) == 16 &&
              offsetof(TELA_FOLDER_CONTENT, subfolderCount) == 20 &&
              offsetof(TELA_FOLDER_CONTENT, subfolders) == 24);

// Called once for each folder of a walk, depth first, after that folder has been filled.
using TelaFolderCallback = TelaResult(__stdcall*)(DWORD detail);

// The state in which OnFSOperationState reports the progress of a copy.
inline constexpr DWORD kTelaStateCopying = 0x200;

// Called while a copy runs, on the copying thread or on one of the API's own. No error may leave a
// call.
class IVOLAPINotify {
public:
    virtual TelaResult OnFSOperationState(DWORD state, DWORD detail, DWORD bytesDone,
                                          DWORD bytesTotal) = 0;
    virtual TelaResult OnFSNotification(DWORD value) = 0;
    virtual TelaResult OnFSNotificationEx(DWORD, DWORD, DWORD, DWORD) { return kTelaOk; }

protected:
    ~IVOLAPINotify() = default;
};
