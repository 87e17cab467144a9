#include "kfilesystemtransfer/operations/KMetadataProperties.h"

#include <limits>

#include "host/Vocabulary.h"
#include "utility/XText.h"

namespace {

// The rules by which a field becomes a property.

void Integer(const CKItem& item, const SKProperty& property, DWORD word) {
    item.SetAs<VT_INT, INT>(property, static_cast<INT>(word));
}

// Of a fraction, hosts get the first word alone, and are used to that.
void Real(const CKItem& item, const SKProperty& property, DWORD word) {
    item.SetAs<VT_R8, double>(property, word);
}

void Seconds(const CKItem& item, const SKProperty& property, DWORD milliseconds) {
    if (milliseconds != 0) item.SetAs<VT_R8, double>(property, milliseconds / 1000.0);
}

void Text(const CKItem& item, const SKProperty& property, const std::wstring& text) {
    if (!text.empty()) item.SetAs<VT_BSTR, std::wstring_view>(property, text);
}

void DateText(const CKItem& item, const SKProperty& property, const std::wstring& text) {
    const double date = LeadingReal(text);
    if (!text.empty() && date >= 0.0) item.SetAs<VT_R8, double>(property, date);
}

void IntegerText(const CKItem& item, const SKProperty& property, const std::wstring& text) {
    using Limits = std::numeric_limits<std::int64_t>;
    const std::int64_t whole = LeadingInteger(text);
    // Beyond 64 bits a text reads as a limit, whose low bits it does not give: -2^63 would be 0.
    const bool inRange = whole != Limits::min() && whole != Limits::max();
    const auto number = static_cast<INT>(whole);
    if (!text.empty() && inRange && number >= 0) item.SetAs<VT_INT, INT>(property, number);
}

// A row of the tables below. The property is built once, as the names are too long to copy for
// each item.
template <class Record>
struct SMetadataProperty {
    SKProperty property;
    void (*write)(const CKItem&, const SKProperty&, const Record&);
};

// Applies a rule to the field that an index or a member pointer names.
template <auto Rule, auto Field, class Record>
void As(const CKItem& item, const SKProperty& property, const Record& record) {
    if constexpr (std::is_enum_v<decltype(Field)>) {
        Rule(item, property, record[Field]);
    } else {
        Rule(item, property, record.*Field);
    }
}

constexpr SMetadataProperty<SImageFields> kExifPropertyNames[] = {
    {{L"PixelYDimension", ns::Vrx}, As<Integer, ExifWord::PixelYDimension>},
    {{L"PixelXDimension", ns::Vrx}, As<Integer, ExifWord::PixelXDimension>},
    {{L"FocalPlaneResolutionUnit", ns::Vrx}, As<Integer, ExifWord::FocalPlaneResolutionUnit>},
    {{L"ExposureTime", ns::Vrx}, As<Real, ExifWord::ExposureTime>},
    {{L"ExposureBiasValue", ns::Vrx}, As<Real, ExifWord::ExposureBiasValue>},
    {{L"ExposureProgram", ns::Vrx}, As<Integer, ExifWord::ExposureProgram>},
    {{L"ApertureValue", ns::Vrx}, As<Real, ExifWord::ApertureValue>},
    {{L"ShutterSpeedValue", ns::Vrx}, As<Real, ExifWord::ShutterSpeedValue>},
    {{L"MeteringMode", ns::Vrx}, As<Integer, ExifWord::MeteringMode>},
    {{L"WhiteBalance", ns::Vrx}, As<Integer, ExifWord::WhiteBalance>},
    {{L"Flash", ns::Vrx}, As<Integer, ExifWord::Flash>},
    {{L"ExifVersion", ns::Vrx}, As<Integer, ExifWord::ExifVersion>},
    {{L"ColourSpace", ns::Vrx}, As<Integer, ExifWord::ColorSpace>},
    {{L"Orientation", ns::Vrx}, As<Integer, ExifWord::Orientation>},
    {{L"XResolution", ns::Vrx}, As<Real, ExifWord::XResolution>},
    {{L"YResolution", ns::Vrx}, As<Real, ExifWord::YResolution>},
    {{L"ComponentsConfiguration", ns::Vrx}, As<Integer, ExifWord::ComponentsConfiguration>},
    {{L"FlashPixVersion", ns::Vrx}, As<Integer, ExifWord::FlashpixVersion>},
    {{L"ThumbXResolution", ns::Vrx}, As<Integer, ExifWord::ThumbXResolution>},
    {{L"ThumbYResolution", ns::Vrx}, As<Integer, ExifWord::ThumbYResolution>},
    {{L"YCbCrPositioning", ns::Vrx}, As<Integer, ExifWord::YCbCrPositioning>},
    {{L"ThumbCompression", ns::Vrx}, As<Integer, ExifWord::ThumbCompression>},
    {{L"ThumbResolutionUnit", ns::Vrx}, As<Integer, ExifWord::ThumbResolutionUnit>},
    {{L"Model", ns::Vrx}, As<Text, ImageText::Model>},
    {{L"Make", ns::Vrx}, As<Text, ImageText::Make>},
    {{L"RelatedSoundFile", ns::Vrx}, As<Text, ImageText::RelatedSoundFile>},
    {{L"DateTimeOriginal", ns::Vrx}, As<DateText, ImageText::DateTimeOriginal>},
    {{L"DateTimeDigitized", ns::Vrx}, As<DateText, ImageText::DateTimeDigitized>},
    {{L"DateTime", ns::Vrx}, As<DateText, ImageText::DateTime>},
    {{L"ISOSpeedRatings", ns::Vrx}, As<IntegerText, ImageText::ISOSpeedRatings>},
};

constexpr SMetadataProperty<SAudioFields> kAudioPropertyNames[] = {
    {{L"Album", ns::Vrx}, As<Text, AudioText::Album>},
    {{L"Composer", ns::Vrx}, As<Text, AudioText::Composer>},
    {{L"OriginalArtist", ns::Vrx}, As<Text, AudioText::OriginalArtist>},
    {{L"AlbumArtist", ns::Vrx}, As<Text, AudioText::AlbumArtist>},
    {{L"Title", ns::Vrx}, As<Text, AudioText::Title>},
    {{L"Comment", ns::Vrx}, As<Text, AudioText::Comment>},
    {{L"Copyright", ns::Vrx}, As<Text, AudioText::Copyright>},
    {{L"CaptureDate", ns::Vrx}, As<DateText, AudioText::CaptureDate>},
    {{L"Duration", ns::Vrx}, As<Seconds, &SAudioFields::durationMs>},
    {{L"Genre", ns::Vrx}, As<Text, AudioText::Genre>},
    {{L"Rating", ns::Vrx}, As<IntegerText, AudioText::Rating>},
    {{L"Track", ns::Vrx}, As<IntegerText, AudioText::Track>},
};

constexpr SMetadataProperty<CXCAVideoMetaData> kVideoPropertyNames[] = {
    {{L"Framerate", ns::Vrx}, As<Real, VideoWord::FrameRate>},
    {{L"Duration", ns::Vrx}, As<Seconds, VideoWord::DurationMs>},
};

void WriteAll(const CKItem& item, const auto& table, const auto& record) {
    for (const auto& [property, write] : table) write(item, property, record);
}

}  // namespace

void WriteMetadata(const CKItem& item, const SImageFields& image) {
    WriteAll(item, kExifPropertyNames, image);
}

void WriteMetadata(const CKItem& item, const SAudioFields& audio) {
    WriteAll(item, kAudioPropertyNames, audio);
}

void WriteMetadata(const CKItem& item, const CXCAVideoMetaData& video) {
    WriteAll(item, kVideoPropertyNames, video);
}

void WriteThumbnail(const CKItem& item, const CXBuf& thumbnail) {
    if (thumbnail.GetSize() == 0) return;
    item.Set(prop::ThumbnailSize, thumbnail.GetSize());
    item.Set(prop::ThumbnailData, thumbnail);
}
