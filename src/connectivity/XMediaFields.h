#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "connectivity/api/TelaMetadata.h"
#include "utility/XText.h"

// Content access's structures begin with their size. A library of another version may hand out a
// shorter one than these, and what follows it is not the structure's: a field that does not lie
// wholly within the size reads as absent. A longer one keeps ours where they are. A library that
// leaves the size 0 hands out the whole structure, which is how every reader took it before the
// size was read. A null structure reads as empty throughout.
//
// The reach is settled once for the structure and once for each array in it, not for every field:
// a full read takes the fields of thousands.
template <class Structure>
class CXSizedStructure {
public:
    explicit CXSizedStructure(const Structure* data)
        : m_data(data ? data : &kNone),
          m_reach(!data             ? 0
                  : data->size == 0 ? sizeof(Structure)
                                    : data->size) {}

    // The size word as the library gave it.
    DWORD Size() const { return m_data->size; }

    // The field, or its empty value.
    template <class Field>
    Field operator[](Field Structure::*field) const {
        return Offset(field) + sizeof(Field) <= m_reach ? m_data->*field : Field{};
    }

    // Each text of an array; those beyond the reach, and null ones, empty.
    template <size_t Count>
    std::array<std::wstring, Count> Texts(const wchar_t* (Structure::*texts)[Count]) const {
        std::array<std::wstring, Count> copied;
        const size_t within = CountWithin(texts);
        for (size_t index = 0; index < within; ++index) {
            copied[index] = TextOrEmpty((m_data->*texts)[index]);
        }
        return copied;
    }

    // Each word of an array; those beyond the reach 0.
    template <size_t Count>
    std::array<DWORD, Count> Words(DWORD (Structure::*words)[Count]) const {
        std::array<DWORD, Count> copied{};
        std::copy_n(m_data->*words, CountWithin(words), copied.begin());
        return copied;
    }

private:
    // In bytes from the start of the structure, whichever structure is at hand.
    template <class Field>
    static size_t Offset(Field Structure::*field) {
        return reinterpret_cast<const BYTE*>(&(kNone.*field)) -
               reinterpret_cast<const BYTE*>(&kNone);
    }

    template <class Element, size_t Count>
    size_t CountWithin(Element (Structure::*array)[Count]) const {
        const size_t offset = Offset(array);
        return offset < m_reach ? std::min(Count, (m_reach - offset) / sizeof(Element)) : 0;
    }

    // What a null structure reads, so that no read needs to ask; and the layout of every other.
    static constexpr Structure kNone{};

    const Structure* m_data;
    size_t m_reach;
};

// What the phone tells about an image or an audio file, whether its file system or its content
// access was asked. The records of both build on these.

struct SImageFields {
    SImageFields() = default;
    explicit SImageFields(const CXSizedStructure<MED_IMAGE_DATA>& image);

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
    explicit SAudioFields(const CXSizedStructure<MED_AUDIO_DATA>& audio);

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
