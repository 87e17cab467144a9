#pragma once

#include <cstddef>

#include "connectivity/api/TelaCommon.h"

// The metadata structures. The file system and content access lay images and audio out alike.
// Texts and words that have no name here are carried without being interpreted.

enum class ContentKind : DWORD { Other = 0, Audio = 16, Image = 32, Video = 48, Playlist = 64 };

// Indexes into MED_IMAGE_DATA::texts.
enum class ImageText : size_t {
    DateTime = 1,
    DateTimeDigitized = 2,
    DateTimeOriginal = 3,
    Make = 5,
    Model = 7,
    ISOSpeedRatings = 8,
    RelatedSoundFile = 9,
};

// The index of the word at a byte offset of MED_IMAGE_DATA.
constexpr size_t ExifWordAt(size_t offset) {
    return (offset - 64) / sizeof(DWORD);
}

// Indexes into MED_IMAGE_DATA::exifValues. A fraction takes two words; its first is named.
enum class ExifWord : size_t {
    ApertureValue = ExifWordAt(72),
    ColorSpace = ExifWordAt(88),
    ComponentsConfiguration = ExifWordAt(92),
    ExifVersion = ExifWordAt(112),
    ExposureBiasValue = ExifWordAt(116),
    ExposureProgram = ExifWordAt(128),
    ExposureTime = ExifWordAt(132),
    Flash = ExifWordAt(144),
    FlashpixVersion = ExifWordAt(148),
    MeteringMode = ExifWordAt(164),
    Orientation = ExifWordAt(168),
    PixelXDimension = ExifWordAt(172),
    PixelYDimension = ExifWordAt(176),
    FocalPlaneResolutionUnit = ExifWordAt(180),
    ShutterSpeedValue = ExifWordAt(196),
    ThumbCompression = ExifWordAt(204),
    ThumbResolutionUnit = ExifWordAt(216),
    ThumbXResolution = ExifWordAt(220),
    ThumbYResolution = ExifWordAt(228),
    WhiteBalance = ExifWordAt(236),
    XResolution = ExifWordAt(240),
    YResolution = ExifWordAt(248),
    YCbCrPositioning = ExifWordAt(256),
};

struct MED_IMAGE_DATA {
    DWORD size;
    const wchar_t* texts[13];
    DWORD thumbnailSize;
    const BYTE* thumbnail;
    DWORD exifValues[51];
    const wchar_t* moreTexts[3];
};
static_assert(sizeof(MED_IMAGE_DATA) == 280 && offsetof(MED_IMAGE_DATA, texts) == 4 &&
              offsetof(MED_IMAGE_DATA, thumbnailSize) == 56 &&
              offsetof(MED_IMAGE_DATA, thumbnail) == 60 &&
              offsetof(MED_IMAGE_DATA, exifValues) == 64 &&
              offsetof(MED_IMAGE_DATA, moreTexts) == 268);

// Indexes into MED_AUDIO_DATA::texts.
enum class AudioText : size_t {
    Album = 0,
    Track = 1,
    AlbumArtist = 2,
    Comment = 3,
    Composer = 4,
    Copyright = 5,
    CaptureDate = 6,
    Genre = 8,
    OriginalArtist = 9,
    Rating = 10,
    Title = 11,
};

struct MED_AUDIO_DATA {
    DWORD size;
    const wchar_t* texts[18];
    DWORD audioValue1;
    DWORD durationMs;
    DWORD albumArtSize;
    const BYTE* albumArt;
    DWORD audioValue2;
};
static_assert(sizeof(MED_AUDIO_DATA) == 96 && offsetof(MED_AUDIO_DATA, texts) == 4 &&
              offsetof(MED_AUDIO_DATA, audioValue1) == 76 &&
              offsetof(MED_AUDIO_DATA, durationMs) == 80 &&
              offsetof(MED_AUDIO_DATA, albumArtSize) == 84 &&
              offsetof(MED_AUDIO_DATA, albumArt) == 88 &&
              offsetof(MED_AUDIO_DATA, audioValue2) == 92);

// Indexes into MED_VIDEO_DATA::videoValues.
enum class VideoWord : size_t { FrameRate = 2, DurationMs = 7 };

struct MED_VIDEO_DATA {
    DWORD size;
    const wchar_t* texts[7];
    DWORD thumbnailSize;
    const BYTE* thumbnail;
    DWORD videoValues[10];
};
static_assert(sizeof(MED_VIDEO_DATA) == 80 && offsetof(MED_VIDEO_DATA, texts) == 4 &&
              offsetof(MED_VIDEO_DATA, thumbnailSize) == 32 &&
              offsetof(MED_VIDEO_DATA, thumbnail) == 36 &&
              offsetof(MED_VIDEO_DATA, videoValues) == 40);
