#pragma once

#include <string>
#include <vector>

#include "connectivity/api/TelaContent.h"

// One track of a playlist.
class CXCAPlaylistItem {
public:
    CXCAPlaylistItem() = default;
    explicit CXCAPlaylistItem(const MED_PLAYLIST_ENTRY* entry);

    DWORD structSize = 0;
    std::wstring entryText1;
    std::wstring path;  // of the track, on the phone
    std::wstring entryText3;
};

class CXCAPlaylist {
public:
    CXCAPlaylist() = default;
    // A null structure gives the empty playlist.
    explicit CXCAPlaylist(const MED_PLAYLIST* playlist);

    DWORD structSize = 0;
    std::wstring name;  // the title
    std::vector<CXCAPlaylistItem> entries;
    DWORD playlistValue = 0;
    std::wstring mimeType;
    std::wstring itemName;  // of the content item that holds the playlist: its path on the phone
};

// The playlist that an item holds, with the item's name. Empty for an item of another kind.
CXCAPlaylist PlaylistOf(const MED_ITEM& item);
