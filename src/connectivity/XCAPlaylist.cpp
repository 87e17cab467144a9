#include "connectivity/XCAPlaylist.h"

#include "connectivity/XTelaArray.h"
#include "utility/XText.h"

CXCAPlaylistItem::CXCAPlaylistItem(const MED_PLAYLIST_ENTRY* entry)
    : structSize(entry->size),
      entryText1(TextOrEmpty(entry->entryText1)),
      path(TextOrEmpty(entry->path)),
      entryText3(TextOrEmpty(entry->entryText3)) {}

CXCAPlaylist::CXCAPlaylist(const MED_PLAYLIST* playlist) {
    if (!playlist) return;
    structSize = playlist->size;
    name = TextOrEmpty(playlist->name);
    entries = RecordsOf<CXCAPlaylistItem>(playlist->entries, playlist->entryCount);
    playlistValue = playlist->playlistValue;
    mimeType = TextOrEmpty(playlist->mimeType);
}

CXCAPlaylist PlaylistOf(const MED_ITEM& item) {
    if (item.kind != ContentKind::Playlist) return {};
    CXCAPlaylist playlist(static_cast<const MED_PLAYLIST*>(item.kindData));
    playlist.itemName = TextOrEmpty(item.name);
    return playlist;
}
