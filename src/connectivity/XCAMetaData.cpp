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
    : SImageFields(data ? SImageFields(*data) : SImageFields()) {
    if (!data) return;
    thumbnailSize = FieldOrNone(*data, data->thumbnailSize);
    CopyPicture(thumbnail, FieldOrNone(*data, data->thumbnail), thumbnailSize);
    CopyTexts(*data, data->moreTexts, moreTexts);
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
    : SAudioFields(data ? SAudioFields(*data) : SAudioFields()) {
    if (data) CopyPicture(albumArt, FieldOrNone(*data, data->albumArt), albumArtSize);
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

CXCAVideoMetaData::CXCAVideoMetaData(const MED_VIDEO_DATA* data) {
    if (!data) return;
    structSize = data->size;
    CopyTexts(*data, data->texts, texts);
    thumbnailSize = FieldOrNone(*data, data->thumbnailSize);
    CopyPicture(thumbnail, FieldOrNone(*data, data->thumbnail), thumbnailSize);
    for (size_t index = 0; index < videoValues.size(); ++index) {
        videoValues[index] = FieldOrNone(*data, data->videoValues[index]);
    }
}

CXCAVideoMetaData& CXCAVideoMetaData::operator=(CXCAVideoMetaData source) {
    structSize = source.structSize;
    MergeTexts(texts, source.texts);
    thumbnailSize = source.thumbnailSize;
    MergePicture(thumbnail, source.thumbnail);
    videoValues = source.videoValues;
    return *this;
}
