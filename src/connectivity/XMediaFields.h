#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "connectivity/api/TelaMetadata.h"
#include "utility/XText.h"

// What the phone tells about an image or an audio file, whether its file system or its content
// access was asked. The records of both build on these.

struct SImageFields {
    SImageFields() = default;
    explicit SImageFields(const MED_IMAGE_DATA& data);

    const std::wstring& operator[](ImageText text) const {
        return texts[static_cast<size_t>(text)];
    }
    DWORD operator[](ExifWord word) const { return exifValues[static_cast<size_t>(word)]; }

    DWORD structSize = 0;
    std::array<std::wstring, std::extent_v<decltype(MED_IMAGE_DATA::texts)>> texts;
    std::array<DWORD, std::extent_v<decltype(MED_IMAGE_DATA::exifValues)>> exifValues{};
};

struct SAudioFields {
    SAudioFields() = default;
    explicit SAudioFields(const MED_AUDIO_DATA& data);

    const std::wstring& operator[](AudioText text) const {
        return texts[static_cast<size_t>(text)];
    }

    DWORD structSize = 0;
    std::array<std::wstring, std::extent_v<decltype(MED_AUDIO_DATA::texts)>> texts;
    DWORD audioValue1 = 0;
    DWORD durationMs = 0;
    DWORD albumArtSize = 0;
    DWORD audioValue2 = 0;
};

// Content access's structures begin with their size. A library of another version may hand out a
// shorter one than these, and what follows it is not the structure's: a field that does not lie
// wholly within the size reads as absent.
template <class Structure, class Field>
Field FieldOrNone(const Structure& data, const Field& field) {
    const auto offset =
        reinterpret_cast<const BYTE*>(&field) - reinterpret_cast<const BYTE*>(&data);
    return static_cast<size_t>(offset) + sizeof field <= data.size ? field : Field{};
}

template <class Structure, size_t Count>
void CopyTexts(const Structure& data, const wchar_t* const (&from)[Count],
               std::array<std::wstring, Count>& to) {
    for (size_t index = 0; index < Count; ++index) {
        to[index] = TextOrEmpty(FieldOrNone(data, from[index]));
    }
}

// Where content access keeps a named field, in bytes from the start of its structure.
constexpr size_t OffsetOf(ImageText text) {
    return offsetof(MED_IMAGE_DATA, texts) + sizeof(const wchar_t*) * static_cast<size_t>(text);
}
constexpr size_t OffsetOf(ExifWord word) {
    return offsetof(MED_IMAGE_DATA, exifValues) + sizeof(DWORD) * static_cast<size_t>(word);
}
constexpr size_t OffsetOf(AudioText text) {
    return offsetof(MED_AUDIO_DATA, texts) + sizeof(const wchar_t*) * static_cast<size_t>(text);
}
constexpr size_t OffsetOf(VideoWord word) {
    return offsetof(MED_VIDEO_DATA, videoValues) + sizeof(DWORD) * static_cast<size_t>(word);
}
