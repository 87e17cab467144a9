#include "connectivity/XCAFileInfo.h"

#include <utility>

#include "utility/XText.h"
#include "utility/XTime.h"

CXCAFileInfo::CXCAFileInfo(const MED_ITEM* item, CXCAFolderInfo itemFolder, const MED_ITEM_ID* id) {
    if (!item) return;
    name = TextOrEmpty(item->name);
    date = CXTime::FileTimeToVariantTime(item->modified);
    size = item->byteSize;
    folder = std::move(itemFolder);
    itemID = CXCAItemID(id);

    contentKind = item->kind;
    switch (contentKind) {
        case ContentKind::Image:
            imageMetaData = CXCAImageMetaData(static_cast<const MED_IMAGE_DATA*>(item->kindData));
            break;
        case ContentKind::Video:
            videoMetaData = CXCAVideoMetaData(static_cast<const MED_VIDEO_DATA*>(item->kindData));
            break;
        case ContentKind::Audio:
            audioMetaData = CXCAAudioMetaData(static_cast<const MED_AUDIO_DATA*>(item->kindData));
            break;
        case ContentKind::Playlist:
            playlist = PlaylistOf(*item);
            break;
        default:
            contentKind = ContentKind::Other;
    }
}

CXCAFileInfo& CXCAFileInfo::operator=(CXCAFileInfo source) {
    if (!source.name.empty()) name = std::move(source.name);
    date = source.date;
    size = source.size;
    imageMetaData = std::move(source.imageMetaData);
    videoMetaData = std::move(source.videoMetaData);
    audioMetaData = std::move(source.audioMetaData);
    playlist = std::move(source.playlist);
    folder = std::move(source.folder);
    contentKind = source.contentKind;
    changeType = source.changeType;
    itemID = std::move(source.itemID);
    return *this;
}
