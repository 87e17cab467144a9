#pragma once

#include <string>
#include <vector>

#include "connectivity/api/TelaContent.h"

// How the phone identifies a content item.
class CXCAItemID {
public:
    CXCAItemID() = default;
    // A null structure gives the empty ID.
    explicit CXCAItemID(const MED_ITEM_ID* id);

    bool IsPlaylist() const { return folderID == kTelaPlaylistFolderID; }
    // The first 16 bytes, padded with zeros, as a GUID in braces.
    std::wstring Text() const;
    // The ID as the API takes it. The structure points into this record.
    MED_ITEM_ID ToApi() const;

    DWORD structSize = 0;
    DWORD folderID = 0;  // of the folder that holds the item
    DWORD idValue1 = 0;
    std::vector<BYTE> bytes;
    DWORD idValue2 = 0;
};

// The item IDs of one folder, in the phone's order.
class CXCAIDInfo {
public:
    explicit CXCAIDInfo(const MED_ID_LIST* list);

    std::vector<CXCAItemID> ids;
};
