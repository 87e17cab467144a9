#pragma once

#include <windows.h>

#include <wtypes.h>

#include <string>
#include <variant>

#include "connectivity/XCAFolderInfo.h"
#include "connectivity/XCAItemID.h"
#include "connectivity/XCAMetaData.h"
#include "connectivity/XCAPlaylist.h"

// One content item of the phone: a picture, a track, a video clip or a playlist. It owns all that
// it holds, and may outlive the connection that it came from.
class CXCAFileInfo {
public:
    // A null item gives the empty record, without folder and ID.
    CXCAFileInfo(const MED_ITEM* item, CXCAFolderInfo itemFolder, const MED_ITEM_ID* id);
    CXCAFileInfo(const CXCAFileInfo&) = default;
    CXCAFileInfo(CXCAFileInfo&&) = default;
    // Merges, as the metadata does: an empty name leaves the target's as it was. A part of the
    // target's kind is merged into it; one of another kind takes its place.
    CXCAFileInfo& operator=(CXCAFileInfo source);

    // Of these four, only the one that contentKind names is held; the others read as empty.
    const CXCAImageMetaData& imageMetaData() const;
    const CXCAVideoMetaData& videoMetaData() const;
    const CXCAAudioMetaData& audioMetaData() const;
    const CXCAPlaylist& playlist() const;
    // Lets go of the thumbnail or the album art, the most of what a record holds.
    void DropPicture();

    std::wstring name;  // may have a path in front
    DATE date = 0.0;    // of the last change, in UTC
    DWORD size = 0;

    CXCAFolderInfo folder;
    ContentKind contentKind = ContentKind::Other;
    DWORD changeType = 0;  // the change log's code; 0 in a full read
    CXCAItemID itemID;

private:
    // A read holds thousands of records until its end: one place for the part of any kind halves
    // what each of them takes.
    std::variant<std::monostate, CXCAImageMetaData, CXCAVideoMetaData, CXCAAudioMetaData,
                 CXCAPlaylist>
        m_part;
};
