#include "connectivity/XCAMetaData.h"

#include <utility>

namespace {

void CopyPicture(CXBufMalloc& picture, const BYTE* bytes, DWORD count) {
    if (bytes && count != 0) picture.Copy(bytes, count);
}

void MergePicture(CXBufMalloc& target, CXBufMalloc& source) {
    if (source.GetSize() > 0) target = std::move(source);
}

template <size_t Count>
void MergeTexts(std::array<std::wstring, Count>& target, std::array<std::wstring, Count>& source) {
    for (size_t index = 0; index < Count; ++index) {
        if (!source[index].empty()) target[index] = std::move(source[index]);
    }
}

}  // namespace

CXCAImageMetaData::CXCAImageMetaData(const MED_IMAGE_DATA* data)
    : CXCAImageMetaData(CXSizedStructure(data)) {}

CXCAImageMetaData::CXCAImageMetaData(const CXSizedStructure<MED_IMAGE_DATA>& image)
    : SImageFields(image),
      thumbnailSize(image[&MED_IMAGE_DATA::thumbnailSize]),
      moreTexts(image.Texts(&MED_IMAGE_DATA::moreTexts)) {
    CopyPicture(thumbnail, image[&MED_IMAGE_DATA::thumbnail], thumbnailSize);
}

CXCAImageMetaData& CXCAImageMetaData::operator=(CXCAImageMetaData source) {
    structSize = source.structSize;
    MergeTexts(texts, source.texts);
    thumbnailSize = source.thumbnailSize;
    MergePicture(thumbnail, source.thumbnail);
    exifValues = source.exifValues;
    MergeTexts(moreTexts, source.moreTexts);
    return *this;
}

CXCAAudioMetaData::CXCAAudioMetaData(const MED_AUDIO_DATA* data)
    : CXCAAudioMetaData(CXSizedStructure(data)) {}

CXCAAudioMetaData::CXCAAudioMetaData(const CXSizedStructure<MED_AUDIO_DATA>& audio)
    : SAudioFields(audio) {
    CopyPicture(albumArt, audio[&MED_AUDIO_DATA::albumArt], albumArtSize);
}

CXCAAudioMetaData& CXCAAudioMetaData::operator=(CXCAAudioMetaData source) {
    structSize = source.structSize;
    MergeTexts(texts, source.texts);
    audioValue1 = source.audioValue1;
    durationMs = source.durationMs;
    albumArtSize = source.albumArtSize;
    MergePicture(albumArt, source.albumArt);
    audioValue2 = source.audioValue2;
    return *this;
}

CXCAVideoMetaData::CXCAVideoMetaData(const MED_VIDEO_DATA* data)
    : CXCAVideoMetaData(CXSizedStructure(data)) {}

CXCAVideoMetaData::CXCAVideoMetaData(const CXSizedStructure<MED_VIDEO_DATA>& video)
    : structSize(video.Size()),
      texts(video.Texts(&MED_VIDEO_DATA::texts)),
      thumbnailSize(video[&MED_VIDEO_DATA::thumbnailSize]),
      videoValues(video.Words(&MED_VIDEO_DATA::videoValues)) {
    CopyPicture(thumbnail, video[&MED_VIDEO_DATA::thumbnail], thumbnailSize);
}

CXCAVideoMetaData& CXCAVideoMetaData::operator=(CXCAVideoMetaData source) {
    structSize = source.structSize;
    MergeTexts(texts, source.texts);
    thumbnailSize = source.thumbnailSize;
    MergePicture(thumbnail, source.thumbnail);
    videoValues = source.videoValues;
    return *this;
}
