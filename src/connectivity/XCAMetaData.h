#pragma once

#include <array>
#include <string>
#include <type_traits>

#include "connectivity/XMediaFields.h"
#include "connectivity/api/TelaMetadata.h"
#include "utility/XBufMalloc.h"

// The metadata of a content item, copied out of the API's structure; a null structure gives the
// empty record. A picture's size field is the count that the phone gave, even without the bytes.
//
// Assignment merges: an empty text or picture leaves the target's as it was, while every number is
// taken.

class CXCAImageMetaData : public SImageFields {
public:
    CXCAImageMetaData() = default;
    explicit CXCAImageMetaData(const MED_IMAGE_DATA* data);
    CXCAImageMetaData(const CXCAImageMetaData&) = default;
    CXCAImageMetaData(CXCAImageMetaData&&) = default;
    CXCAImageMetaData& operator=(CXCAImageMetaData source);

    DWORD thumbnailSize = 0;
    CXBufMalloc thumbnail;
    std::array<std::wstring, std::extent_v<decltype(MED_IMAGE_DATA::moreTexts)>> moreTexts;

private:
    explicit CXCAImageMetaData(const CXSizedStructure<MED_IMAGE_DATA>& image);
};

class CXCAAudioMetaData : public SAudioFields {
public:
    CXCAAudioMetaData() = default;
    explicit CXCAAudioMetaData(const MED_AUDIO_DATA* data);
    CXCAAudioMetaData(const CXCAAudioMetaData&) = default;
    CXCAAudioMetaData(CXCAAudioMetaData&&) = default;
    CXCAAudioMetaData& operator=(CXCAAudioMetaData source);

    CXBufMalloc albumArt;

private:
    explicit CXCAAudioMetaData(const CXSizedStructure<MED_AUDIO_DATA>& audio);
};

class CXCAVideoMetaData {
public:
    CXCAVideoMetaData() = default;
    explicit CXCAVideoMetaData(const MED_VIDEO_DATA* data);
    CXCAVideoMetaData(const CXCAVideoMetaData&) = default;
    CXCAVideoMetaData(CXCAVideoMetaData&&) = default;
    CXCAVideoMetaData& operator=(CXCAVideoMetaData source);

    DWORD operator[](VideoWord word) const { return videoValues[static_cast<size_t>(word)]; }

    DWORD structSize = 0;
    std::array<std::wstring, std::extent_v<decltype(MED_VIDEO_DATA::texts)>> texts;
    DWORD thumbnailSize = 0;
    CXBufMalloc thumbnail;
    std::array<DWORD, std::extent_v<decltype(MED_VIDEO_DATA::videoValues)>> videoValues{};

private:
    explicit CXCAVideoMetaData(const CXSizedStructure<MED_VIDEO_DATA>& video);
};
