#include "connectivity/XFSRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "connectivity/XPhoneTime.h"
#include "connectivity/XTelaArray.h"
#include "utility/XText.h"

namespace {

// The file system's metadata structures keep each field that they have where content access keeps
// it, but they have fewer. What their other slots hold is the library's own, a number as often as
// not, and an image's structure ends after its word at 0x100. Offsets are in bytes.

constexpr size_t kLeadingWord = 0x00;

constexpr std::pair<ImageText, size_t> kImageTexts[] = {{ImageText::DateTime, 0x08},
                                                        {ImageText::DateTimeDigitized, 0x0C},
                                                        {ImageText::DateTimeOriginal, 0x10},
                                                        {ImageText::Make, 0x18},
                                                        {ImageText::Model, 0x20},
                                                        {ImageText::ISOSpeedRatings, 0x24},
                                                        {ImageText::RelatedSoundFile, 0x28}};
static_assert(std::ranges::all_of(kImageTexts, [](const auto& text) {
    return OffsetOf(text.first) == text.second;
}));

// Each goes to the word that content access has at its offset. A fraction takes two.
constexpr size_t kImageWords[] = {0x48, 0x4C, 0x58, 0x5C, 0x70, 0x74, 0x78, 0x80, 0x84, 0x88, 0x90,
                                  0x94, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xC4, 0xC8, 0xCC, 0xD8, 0xDC,
                                  0xE0, 0xE4, 0xE8, 0xEC, 0xF0, 0xF4, 0xF8, 0xFC, 0x100};
constexpr size_t kImagePictureSize = 0x38;
constexpr size_t kImagePicture = 0x3C;

// Every slot from the first to the last is a text, as in content access, which has one more; each
// goes to the text that content access has at its offset.
constexpr size_t kAudioFirstText = 0x04;
constexpr size_t kAudioLastText = 0x44;
static_assert(OffsetOf(AudioText::Album) >= kAudioFirstText &&
              OffsetOf(AudioText::Title) <= kAudioLastText);
constexpr size_t AudioTextAt(size_t offset) {
    return (offset - offsetof(MED_AUDIO_DATA, texts)) / sizeof(const wchar_t*);
}
constexpr size_t kAudioValue1 = 0x4C;
constexpr size_t kAudioDuration = 0x50;
constexpr size_t kAudioPictureSize = 0x54;
constexpr size_t kAudioPicture = 0x58;
constexpr size_t kAudioValue2 = 0x5C;

// The structures are the library's, so nothing is assumed of their alignment.
template <class Value>
Value ValueAt(const void* data, size_t offset) {
    Value value;
    std::memcpy(&value, static_cast<const BYTE*>(data) + offset, sizeof value);
    return value;
}

std::wstring TextAt(const void* data, size_t offset) {
    return std::wstring(TextOrEmpty(ValueAt<const wchar_t*>(data, offset)));
}

std::span<const BYTE> PictureAt(const void* data, size_t sizeOffset, size_t bytesOffset) {
    return ArrayOrEmpty(ValueAt<const BYTE*>(data, bytesOffset), ValueAt<DWORD>(data, sizeOffset));
}

}  // namespace

CXFSFileInfo::CXFSFileInfo(const TELA_FILE_INFO& info, std::pmr::memory_resource* memory)
    : name(TextOrEmpty(info.name), memory),
      attributes(info.attributes),
      modified(PhoneTimeOrNoDate(info.modified)),
      byteSize(info.byteSize),
      contentType(TextOrEmpty(info.contentType), memory) {}

CXFSFolderInfo::CXFSFolderInfo(const TELA_FOLDER_INFO& info)
    : name(TextOrEmpty(info.name)),
      attributes(info.attributes),
      modified(PhoneTimeOrNoDate(info.modified)),
      text1(TextOrEmpty(info.text1)),
      text2(TextOrEmpty(info.text2)) {}

CXFSImageMetaData::CXFSImageMetaData(const void* data) {
    structSize = ValueAt<DWORD>(data, kLeadingWord);
    for (const auto& [text, offset] : kImageTexts) {
        texts[static_cast<size_t>(text)] = TextAt(data, offset);
    }
    for (const size_t offset : kImageWords) {
        exifValues[ExifWordAt(offset)] = ValueAt<DWORD>(data, offset);
    }
}

CXFSAudioMetaData::CXFSAudioMetaData(const void* data) {
    structSize = ValueAt<DWORD>(data, kLeadingWord);
    for (size_t offset = kAudioFirstText; offset <= kAudioLastText; offset += sizeof(wchar_t*)) {
        texts[AudioTextAt(offset)] = TextAt(data, offset);
    }
    audioValue1 = ValueAt<DWORD>(data, kAudioValue1);
    durationMs = ValueAt<DWORD>(data, kAudioDuration);
    albumArtSize = ValueAt<DWORD>(data, kAudioPictureSize);
    audioValue2 = ValueAt<DWORD>(data, kAudioValue2);
}

std::span<const BYTE> FileSystemPicture(ContentKind kind, const void* data) {
    if (kind == ContentKind::Image) return PictureAt(data, kImagePictureSize, kImagePicture);
    if (kind == ContentKind::Audio) return PictureAt(data, kAudioPictureSize, kAudioPicture);
    return {};
}
