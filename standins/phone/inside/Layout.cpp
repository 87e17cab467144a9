// The metadata structures, field by field at the library's own byte offsets. A description names a
// field by the index that the product uses; these tables say where the library keeps it, so that a
// wrong index shows.

#include "standins/phone/inside/Layout.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

namespace phone {
namespace {

constexpr size_t kPointer = 4;
constexpr size_t kWord = 4;

template <class Field>
using Offsets = std::span<const std::pair<Field, size_t>>;

constexpr std::pair<ImageText, size_t> kImageTexts[] = {{ImageText::DateTime, 0x08},
                                                        {ImageText::DateTimeDigitized, 0x0C},
                                                        {ImageText::DateTimeOriginal, 0x10},
                                                        {ImageText::Make, 0x18},
                                                        {ImageText::Model, 0x20},
                                                        {ImageText::ISOSpeedRatings, 0x24},
                                                        {ImageText::RelatedSoundFile, 0x28}};

constexpr std::pair<ExifWord, size_t> kExifWords[] = {{ExifWord::ApertureValue, 0x48},
                                                      {ExifWord::ColorSpace, 0x58},
                                                      {ExifWord::ComponentsConfiguration, 0x5C},
                                                      {ExifWord::ExifVersion, 0x70},
                                                      {ExifWord::ExposureBiasValue, 0x74},
                                                      {ExifWord::ExposureProgram, 0x80},
                                                      {ExifWord::ExposureTime, 0x84},
                                                      {ExifWord::Flash, 0x90},
                                                      {ExifWord::FlashpixVersion, 0x94},
                                                      {ExifWord::MeteringMode, 0xA4},
                                                      {ExifWord::Orientation, 0xA8},
                                                      {ExifWord::PixelXDimension, 0xAC},
                                                      {ExifWord::PixelYDimension, 0xB0},
                                                      {ExifWord::FocalPlaneResolutionUnit, 0xB4},
                                                      {ExifWord::ShutterSpeedValue, 0xC4},
                                                      {ExifWord::ThumbCompression, 0xCC},
                                                      {ExifWord::ThumbResolutionUnit, 0xD8},
                                                      {ExifWord::ThumbXResolution, 0xDC},
                                                      {ExifWord::ThumbYResolution, 0xE4},
                                                      {ExifWord::WhiteBalance, 0xEC},
                                                      {ExifWord::XResolution, 0xF0},
                                                      {ExifWord::YResolution, 0xF8},
                                                      {ExifWord::YCbCrPositioning, 0x100}};

constexpr std::pair<AudioText, size_t> kAudioTexts[] = {
    {AudioText::Album, 0x04},       {AudioText::Track, 0x08},    {AudioText::AlbumArtist, 0x0C},
    {AudioText::Comment, 0x10},     {AudioText::Composer, 0x14}, {AudioText::Copyright, 0x18},
    {AudioText::CaptureDate, 0x1C}, {AudioText::Genre, 0x24},    {AudioText::OriginalArtist, 0x28},
    {AudioText::Rating, 0x2C},      {AudioText::Title, 0x30}};

// Content access: an image of 280 bytes, with 13 texts from 4, the thumbnail at 56 and 60, 51 words
// from 64 and three more texts; a track of 96, with 18 texts from 4, its playing time at 80 and its
// picture at 84 and 88; a clip of 80, with its thumbnail at 32 and 36.
constexpr size_t kImageSize = 280;
constexpr size_t kImageFirstText = 4;
constexpr size_t kImageTextCount = 13;
constexpr size_t kImagePictureSize = 56;
constexpr size_t kImagePicture = 60;
constexpr size_t kImageFirstWord = 64;
constexpr size_t kImageWordCount = 51;
constexpr size_t kAudioSize = 96;
constexpr size_t kAudioFirstText = 4;
constexpr size_t kAudioTextCount = 18;
constexpr size_t kAudioDuration = 80;
constexpr size_t kAudioPictureSize = 84;
constexpr size_t kAudioPicture = 88;
constexpr size_t kVideoSize = 80;
constexpr size_t kVideoPictureSize = 32;
constexpr size_t kVideoPicture = 36;
constexpr size_t kVideoFrameRate = 48;
constexpr size_t kVideoDuration = 68;

// The file system lays an image out as content access does as far as 0x100, with fewer fields, and
// ends there; its track lacks content access's last text. It keeps numbers, not texts, in the
// slots that it does not have, and what follows its image belongs to something else.
constexpr size_t kFileSystemImageSize = 0x104;
constexpr size_t kFileSystemImageBeyond = 8;
constexpr size_t kFileSystemImageWords[] = {
    0x48, 0x4C, 0x58, 0x5C, 0x70, 0x74, 0x78, 0x80, 0x84, 0x88, 0x90, 0x94, 0xA4, 0xA8, 0xAC, 0xB0,
    0xB4, 0xC4, 0xC8, 0xCC, 0xD8, 0xDC, 0xE0, 0xE4, 0xE8, 0xEC, 0xF0, 0xF4, 0xF8, 0xFC, 0x100};
constexpr size_t kFileSystemAudioLastText = 0x44;
// Not an address: following it as one is an access violation.
constexpr DWORD NumberFor(size_t offset) {
    return static_cast<DWORD>(offset);
}
// For a word that no reader should take.
constexpr DWORD kForeignWord = 0xF0E1D2C3;

// A structure of the library's, written by byte offset.
class Block {
public:
    Block(Loan& loan, size_t size, size_t beyond = 0)
        : m_bytes(loan.New<BYTE>(size + beyond), size + beyond), m_size(size) {
        Put<DWORD>(0, size);
        for (size_t offset = size; offset + kWord <= m_bytes.size(); offset += kWord) {
            Put(offset, kForeignWord);
        }
    }

    template <class Value>
    void Put(size_t offset, Value value) {
        std::memcpy(m_bytes.data() + offset, &value, sizeof value);
    }
    void PutText(Loan& loan, size_t offset, const std::wstring& text) {
        Put(offset, loan.CopyOrNull(text));
    }
    // As much of it as the structure holds: a short one may end between its size and its bytes.
    void PutPicture(size_t sizeOffset, size_t bytesOffset, const std::string& picture) {
        if (Holds(sizeOffset)) Put<DWORD>(sizeOffset, picture.size());
        if (Holds(bytesOffset)) {
            Put(bytesOffset,
                picture.empty() ? nullptr : reinterpret_cast<const BYTE*>(picture.data()));
        }
    }
    void* Get() const { return m_bytes.data(); }
    size_t Size() const { return m_size; }
    // Pointers and words are of one width.
    bool Holds(size_t offset) const { return offset + kWord <= m_size; }

private:
    std::span<BYTE> m_bytes;
    size_t m_size;
};

// Where the field lies: the library's offset for a named one, else the slot of its index.
template <class Field>
size_t OffsetOf(Field field, Offsets<Field> named, size_t first, size_t width) {
    const auto found = std::ranges::find(named, field, &std::pair<Field, size_t>::first);
    return found != named.end() ? found->second : first + width * static_cast<size_t>(field);
}

// Content access's structure of its own size, or of the size given. A short one is followed by
// another structure of the library's, whose every slot points to a text, so that a field read from
// beyond the end shows; a long one ends in words of its own.
Block ContentAccessBlock(Loan& loan, size_t ownSize, std::optional<size_t> given, bool zeroWord) {
    const size_t size = given.value_or(ownSize);
    Block block(loan, size, ownSize - std::min(size, ownSize));
    if (size < ownSize) {
        const wchar_t* const foreign = loan.Copy(L"another structure's");
        for (size_t offset = size; offset + kPointer <= ownSize; offset += kPointer) {
            block.Put(offset, foreign);
        }
    }
    for (size_t offset = ownSize; block.Holds(offset); offset += kWord) {
        block.Put(offset, kForeignWord);
    }
    if (zeroWord) block.Put<DWORD>(0, 0);
    return block;
}

void* ContentAccessImage(Block block, Loan& loan, const Image& image) {
    const auto within = [&](size_t offset, size_t end) {
        return offset < end && block.Holds(offset);
    };
    for (const auto& [text, value] : image.texts) {
        const size_t offset = OffsetOf<ImageText>(text, kImageTexts, kImageFirstText, kPointer);
        if (within(offset, kImageFirstText + kImageTextCount * kPointer)) {
            block.PutText(loan, offset, value);
        }
    }
    for (const auto& [word, value] : image.words) {
        const size_t offset = OffsetOf<ExifWord>(word, kExifWords, kImageFirstWord, kWord);
        if (within(offset, kImageFirstWord + kImageWordCount * kWord)) block.Put(offset, value);
    }
    block.PutPicture(kImagePictureSize, kImagePicture, image.thumbnail);
    return block.Get();
}

bool HasTextAt(size_t offset) {
    return std::ranges::find(kImageTexts, offset, &std::pair<ImageText, size_t>::second) !=
           std::end(kImageTexts);
}

bool HasWordAt(size_t offset) {
    return std::ranges::find(kFileSystemImageWords, offset) != std::end(kFileSystemImageWords);
}

void* FileSystemImage(Loan& loan, const Image& image) {
    Block block(loan, kFileSystemImageSize, kFileSystemImageBeyond);
    for (size_t offset = kImageFirstText; offset < kImagePictureSize; offset += kPointer) {
        if (!HasTextAt(offset)) block.Put(offset, NumberFor(offset));
    }
    for (size_t offset = kImageFirstWord; offset < block.Size(); offset += kWord) {
        if (!HasWordAt(offset)) block.Put(offset, kForeignWord);
    }
    for (const auto& [text, value] : image.texts) {
        const auto named =
            std::ranges::find(kImageTexts, text, &std::pair<ImageText, size_t>::first);
        if (named != std::end(kImageTexts)) block.PutText(loan, named->second, value);
    }
    for (const auto& [word, value] : image.words) {
        const size_t offset = OffsetOf<ExifWord>(word, kExifWords, kImageFirstWord, kWord);
        if (HasWordAt(offset)) block.Put(offset, value);
    }
    block.PutPicture(kImagePictureSize, kImagePicture, image.thumbnail);
    return block.Get();
}

void* AudioOf(Block block, Loan& loan, const Audio& audio, Layout layout) {
    const size_t lastText = layout == Layout::FileSystem
                                ? kFileSystemAudioLastText
                                : kAudioFirstText + (kAudioTextCount - 1) * kPointer;
    for (size_t offset = lastText + kPointer; offset < kAudioFirstText + kAudioTextCount * kPointer;
         offset += kPointer) {
        block.Put(offset, NumberFor(offset));
    }
    for (const auto& [text, value] : audio.texts) {
        const size_t offset = OffsetOf<AudioText>(text, kAudioTexts, kAudioFirstText, kPointer);
        if (offset <= lastText && block.Holds(offset)) block.PutText(loan, offset, value);
    }
    if (block.Holds(kAudioDuration)) block.Put<DWORD>(kAudioDuration, audio.durationMs);
    block.PutPicture(kAudioPictureSize, kAudioPicture, audio.albumArt);
    return block.Get();
}

void* VideoOf(Block block, const Video& video) {
    if (block.Holds(kVideoFrameRate)) block.Put<DWORD>(kVideoFrameRate, video.frameRate);
    if (block.Holds(kVideoDuration)) block.Put<DWORD>(kVideoDuration, video.durationMs);
    block.PutPicture(kVideoPictureSize, kVideoPicture, video.thumbnail);
    return block.Get();
}

}  // namespace

void* LayOut(Loan& loan, const Metadata& metadata, Layout layout, const MetadataSizes& sizes) {
    const bool fileSystem = layout == Layout::FileSystem;
    const auto blockOf = [&](size_t ownSize, std::optional<size_t> given) {
        return fileSystem ? Block(loan, ownSize)
                          : ContentAccessBlock(loan, ownSize, given, sizes.zeroWord);
    };
    if (const auto* image = metadata.As<Image>()) {
        return fileSystem ? FileSystemImage(loan, *image)
                          : ContentAccessImage(blockOf(kImageSize, sizes.image), loan, *image);
    }
    if (const auto* audio = metadata.As<Audio>()) {
        return AudioOf(blockOf(kAudioSize, sizes.audio), loan, *audio, layout);
    }
    const auto* video = metadata.As<Video>();
    return video ? VideoOf(blockOf(kVideoSize, sizes.video), *video) : nullptr;
}

}  // namespace phone
