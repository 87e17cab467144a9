#pragma once

#include <cstddef>

#include "connectivity/api/TelaMetadata.h"

// The structures of content access, MEDAPI. The caller sets each one's size before a call.

// An item whose ID names this folder is a playlist.
inline constexpr DWORD kTelaPlaylistFolderID = 2;

// The option words that content access is called with. What they mean is the API's affair.
inline constexpr DWORD kTelaOpenContent = 9;  // of MEDOpen
inline constexpr DWORD kTelaListContent = 1;  // of MEDGetFolderInfo2 and MEDGetIDList
inline constexpr DWORD kTelaItemFormat = 1;   // of the items read, written and freed
inline constexpr DWORD kTelaNoOptions = 0;    // of MEDBeginOperation, MEDWriteItem, MEDDeleteItem

// What MEDReadItem is asked for. A plain read gives no picture or track metadata.
enum class ItemReadOptions : DWORD { Plain = 0, WithMetaData = 1 };

struct MED_ITEM {
    DWORD size;
    const wchar_t* name;
    FILETIME modified;
    DWORD byteSize;
    DWORD reserved20;
    ContentKind kind;
    const void* kindData;  // MED_AUDIO_DATA, MED_IMAGE_DATA, MED_VIDEO_DATA or MED_PLAYLIST
    DWORD reserved32;
};
static_assert(sizeof(MED_ITEM) == 36 && offsetof(MED_ITEM, name) == 4 &&
              offsetof(MED_ITEM, modified) == 8 && offsetof(MED_ITEM, byteSize) == 16 &&
              offsetof(MED_ITEM, kind) == 24 && offsetof(MED_ITEM, kindData) == 28);

struct MED_ITEM_ID {
    DWORD size;
    DWORD folderID;
    DWORD idValue1;
    DWORD byteCount;
    const BYTE* bytes;
    DWORD idValue2;
};
static_assert(sizeof(MED_ITEM_ID) == 24 && offsetof(MED_ITEM_ID, folderID) == 4 &&
              offsetof(MED_ITEM_ID, idValue1) == 8 && offsetof(MED_ITEM_ID, byteCount) == 12 &&
              offsetof(MED_ITEM_ID, bytes) == 16 && offsetof(MED_ITEM_ID, idValue2) == 20);

struct MED_ID_LIST {
    DWORD size;
    DWORD count;
    MED_ITEM_ID* ids;
};
static_assert(sizeof(MED_ID_LIST) == 12 && offsetof(MED_ID_LIST, count) == 4 &&
              offsetof(MED_ID_LIST, ids) == 8);

struct MED_FOLDER {
    DWORD size;
    DWORD folderID;
    DWORD folderValue;
    const wchar_t* name;
    const wchar_t* path;
    DWORD subfolderCount;
    MED_FOLDER* subfolders;
    DWORD reserved28;
    GUID guid;  // null when the folder has none
};
static_assert(sizeof(MED_FOLDER) == 48 && offsetof(MED_FOLDER, folderID) == 4 &&
              offsetof(MED_FOLDER, folderValue) == 8 && offsetof(MED_FOLDER, name) == 12 &&
              offsetof(MED_FOLDER, path) == 16 && offsetof(MED_FOLDER, subfolderCount) == 20 &&
              offsetof(MED_FOLDER, subfolders) == 24 && offsetof(MED_FOLDER, guid) == 32);

struct MED_PLAYLIST_ENTRY {
    DWORD size;
    const wchar_t* entryText1;
    const wchar_t* path;
    const wchar_t* entryText3;
};
static_assert(sizeof(MED_PLAYLIST_ENTRY) == 16 && offsetof(MED_PLAYLIST_ENTRY, entryText1) == 4 &&
              offsetof(MED_PLAYLIST_ENTRY, path) == 8 &&
              offsetof(MED_PLAYLIST_ENTRY, entryText3) == 12);

struct MED_PLAYLIST {
    DWORD size;
    const wchar_t* name;
    DWORD entryCount;
    MED_PLAYLIST_ENTRY* entries;
    DWORD playlistValue;
    const wchar_t* mimeType;
};
static_assert(sizeof(MED_PLAYLIST) == 24 && offsetof(MED_PLAYLIST, name) == 4 &&
              offsetof(MED_PLAYLIST, entryCount) == 8 && offsetof(MED_PLAYLIST, entries) == 12 &&
              offsetof(MED_PLAYLIST, playlistValue) == 16 &&
              offsetof(MED_PLAYLIST, mimeType) == 20);

// The change codes that count run from 1 to 4. Only an item that is gone cannot be read.
inline constexpr DWORD kTelaChangeFirst = 1;
inline constexpr DWORD kTelaChangeRemoved = 2;
inline constexpr DWORD kTelaChangeLast = 4;

// The kind of change-log entry that is about an item.
inline constexpr DWORD kTelaChangeOfItem = 1;

struct MED_CHANGE_LOG_ITEM {
    DWORD size;
    GUID item;
    DWORD reserved20;
    DWORD changeCode;
    DWORD entryKind;
    DWORD reserved32[5];
    GUID folder;
};
static_assert(sizeof(MED_CHANGE_LOG_ITEM) == 68 && offsetof(MED_CHANGE_LOG_ITEM, item) == 4 &&
              offsetof(MED_CHANGE_LOG_ITEM, changeCode) == 24 &&
              offsetof(MED_CHANGE_LOG_ITEM, entryKind) == 28 &&
              offsetof(MED_CHANGE_LOG_ITEM, folder) == 52);
