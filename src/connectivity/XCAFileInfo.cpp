#include "connectivity/XCAFileInfo.h"

#include <type_traits>
#include <utility>

#include "connectivity/XPhoneTime.h"
#include "utility/XText.h"

namespace {

template <class Part, class Parts>
const Part& HeldOrEmpty(const Parts& parts) {
    static const Part kEmpty;
    const Part* held = std::get_if<Part>(&parts);
    return held ? *held : kEmpty;
}

}  // namespace

CXCAFileInfo::CXCAFileInfo(const MED_ITEM* item, CXCAFolderInfo itemFolder, const MED_ITEM_ID* id) {
    if (!item) return;
    name = TextOrEmpty(item->name);
    date = PhoneTimeOrNoDate(item->modified);
    size = item->byteSize;
    folder = std::move(itemFolder);
    itemID = CXCAItemID(id);

    contentKind = item->kind;
    switch (contentKind) {
        case ContentKind::Image:
            m_part.emplace<CXCAImageMetaData>(static_cast<const MED_IMAGE_DATA*>(item->kindData));
            break;
        case ContentKind::Video:
            m_part.emplace<CXCAVideoMetaData>(static_cast<const MED_VIDEO_DATA*>(item->kindData));
            break;
        case ContentKind::Audio:
            m_part.emplace<CXCAAudioMetaData>(static_cast<const MED_AUDIO_DATA*>(item->kindData));
            break;
        case ContentKind::Playlist:
            m_part.emplace<CXCAPlaylist>(PlaylistOf(*item));
            break;
        default:
            contentKind = ContentKind::Other;
    }
}

CXCAFileInfo& CXCAFileInfo::operator=(CXCAFileInfo source) {
    if (!source.name.empty()) name = std::move(source.name);
    date = source.date;
    size = source.size;
    if (m_part.index() == source.m_part.index()) {
        std::visit(
            [](auto& target, auto& part) {
                if constexpr (std::is_same_v<decltype(target), decltype(part)>) {
                    target = std::move(part);
                }
            },
            m_part, source.m_part);
    } else {
        m_part = std::move(source.m_part);
    }
    folder = std::move(source.folder);
    contentKind = source.contentKind;
    changeType = source.changeType;
    itemID = std::move(source.itemID);
    return *this;
}

const CXCAImageMetaData& CXCAFileInfo::imageMetaData() const {
    return HeldOrEmpty<CXCAImageMetaData>(m_part);
}

const CXCAVideoMetaData& CXCAFileInfo::videoMetaData() const {
    return HeldOrEmpty<CXCAVideoMetaData>(m_part);
}

const CXCAAudioMetaData& CXCAFileInfo::audioMetaData() const {
    return HeldOrEmpty<CXCAAudioMetaData>(m_part);
}

const CXCAPlaylist& CXCAFileInfo::playlist() const {
    return HeldOrEmpty<CXCAPlaylist>(m_part);
}

void CXCAFileInfo::DropPicture() {
    if (auto* image = std::get_if<CXCAImageMetaData>(&m_part)) image->thumbnail.Clear();
    if (auto* video = std::get_if<CXCAVideoMetaData>(&m_part)) video->thumbnail.Clear();
    if (auto* audio = std::get_if<CXCAAudioMetaData>(&m_part)) audio->albumArt.Clear();
}
