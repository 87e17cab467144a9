#include "connectivity/XMediaFields.h"

// The library's own offsets. The indexes above are what every reader of a field goes by, so a
// wrong one would read a neighbouring field without any test seeing it.
static_assert(OffsetOf(ImageText::DateTime) == 8 && OffsetOf(ImageText::DateTimeDigitized) == 12 &&
              OffsetOf(ImageText::DateTimeOriginal) == 16 && OffsetOf(ImageText::Make) == 24 &&
              OffsetOf(ImageText::Model) == 32 && OffsetOf(ImageText::ISOSpeedRatings) == 36 &&
              OffsetOf(ImageText::RelatedSoundFile) == 40);
static_assert(
    OffsetOf(ExifWord::ApertureValue) == 72 && OffsetOf(ExifWord::ColorSpace) == 88 &&
    OffsetOf(ExifWord::ComponentsConfiguration) == 92 && OffsetOf(ExifWord::ExifVersion) == 112 &&
    OffsetOf(ExifWord::ExposureBiasValue) == 116 && OffsetOf(ExifWord::ExposureProgram) == 128 &&
    OffsetOf(ExifWord::ExposureTime) == 132 && OffsetOf(ExifWord::Flash) == 144 &&
    OffsetOf(ExifWord::FlashpixVersion) == 148 && OffsetOf(ExifWord::MeteringMode) == 164 &&
    OffsetOf(ExifWord::Orientation) == 168 && OffsetOf(ExifWord::PixelXDimension) == 172 &&
    OffsetOf(ExifWord::PixelYDimension) == 176 &&
    OffsetOf(ExifWord::FocalPlaneResolutionUnit) == 180 &&
    OffsetOf(ExifWord::ShutterSpeedValue) == 196 && OffsetOf(ExifWord::ThumbCompression) == 204 &&
    OffsetOf(ExifWord::ThumbResolutionUnit) == 216 && OffsetOf(ExifWord::ThumbXResolution) == 220 &&
    OffsetOf(ExifWord::ThumbYResolution) == 228 && OffsetOf(ExifWord::WhiteBalance) == 236 &&
    OffsetOf(ExifWord::XResolution) == 240 && OffsetOf(ExifWord::YResolution) == 248 &&
    OffsetOf(ExifWord::YCbCrPositioning) == 256);
static_assert(OffsetOf(AudioText::Album) == 4 && OffsetOf(AudioText::Track) == 8 &&
              OffsetOf(AudioText::AlbumArtist) == 12 && OffsetOf(AudioText::Comment) == 16 &&
              OffsetOf(AudioText::Composer) == 20 && OffsetOf(AudioText::Copyright) == 24 &&
              OffsetOf(AudioText::CaptureDate) == 28 && OffsetOf(AudioText::Genre) == 36 &&
              OffsetOf(AudioText::OriginalArtist) == 40 && OffsetOf(AudioText::Rating) == 44 &&
              OffsetOf(AudioText::Title) == 48);
static_assert(OffsetOf(VideoWord::FrameRate) == 48 && OffsetOf(VideoWord::DurationMs) == 68);

SImageFields::SImageFields(const CXSizedStructure<MED_IMAGE_DATA>& image)
    : structSize(image.Size()),
      texts(image.Texts(&MED_IMAGE_DATA::texts)),
      exifValues(image.Words(&MED_IMAGE_DATA::exifValues)) {}

SAudioFields::SAudioFields(const CXSizedStructure<MED_AUDIO_DATA>& audio)
    : structSize(audio.Size()),
      texts(audio.Texts(&MED_AUDIO_DATA::texts)),
      audioValue1(audio[&MED_AUDIO_DATA::audioValue1]),
      durationMs(audio[&MED_AUDIO_DATA::durationMs]),
      albumArtSize(audio[&MED_AUDIO_DATA::albumArtSize]),
      audioValue2(audio[&MED_AUDIO_DATA::audioValue2]) {}
