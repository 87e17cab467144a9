#include "kfilesystemtransfer/operations/KMetadataProperties.h"

#include "host/Vocabulary.h"
#include "utility/XText.h"

namespace {

// The rules by which a field becomes a property.

void Integer(const CKItem& item, const SKProperty& property, DWORD word) {
    item.Set(KIntProperty{property}, word);
}

// Of a fraction, hosts get the first word alone, and are used to that.
void Real(const CKItem& item, const SKProperty& property, DWORD word) {
    item.Set(KRealProperty{property}, word);
}

void Seconds(const CKItem& item, const SKProperty& property, DWORD milliseconds) {
    if (milliseconds != 0) item.Set(KRealProperty{property}, milliseconds / 1000.0);
}

void Text(const CKItem& item, const SKProperty& property, const std::wstring& text) {
    if (!text.empty()) item.Set(KTextProperty{property}, text);
}

void DateText(const CKItem& item, const SKProperty& property, const std::wstring& text) {
    const double date = LeadingReal(text);
    if (!text.empty() && date >= 0.0) item.Set(KRealProperty{property}, date);
}

void IntegerText(const CKItem& item, const SKProperty& property, const std::wstring& text) {
    const auto number = static_cast<INT>(LeadingInteger(text));
    if (!text.empty() && number >= 0) item.Set(KIntProperty{property}, number);
}

// A row of the tables below.
template <class Record>
struct SMetadataProperty {
    KPropertyName name;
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
    {L"PixelYDimension", As<Integer, ExifWord::PixelYDimension>},
    {L"PixelXDimension", As<Integer, ExifWord::PixelXDimension>},
    {L"FocalPlaneResolutionUnit", As<Integer, ExifWord::FocalPlaneResolutionUnit>},
    {L"ExposureTime", As<Real, ExifWord::ExposureTime>},
    {L"ExposureBiasValue", As<Real, ExifWord::ExposureBiasValue>},
    {L"ExposureProgram", As<Integer, ExifWord::ExposureProgram>},
    {L"ApertureValue", As<Real, ExifWord::ApertureValue>},
    {L"ShutterSpeedValue", As<Real, ExifWord::ShutterSpeedValue>},
    {L"MeteringMode", As<Integer, ExifWord::MeteringMode>},
    {L"WhiteBalance", As<Integer, ExifWord::WhiteBalance>},
    {L"Flash", As<Integer, ExifWord::Flash>},
    {L"ExifVersion", As<Integer, ExifWord::ExifVersion>},
    {L"ColourSpace", As<Integer, ExifWord::ColorSpace>},
    {L"Orientation", As<Integer, ExifWord::Orientation>},
    {L"XResolution", As<Real, ExifWord::XResolution>},
    {L"YResolution", As<Real, ExifWord::YResolution>},
    {L"ComponentsConfiguration", As<Integer, ExifWord::ComponentsConfiguration>},
    {L"FlashPixVersion", As<Integer, ExifWord::FlashpixVersion>},
    {L"ThumbXResolution", As<Integer, ExifWord::ThumbXResolution>},
    {L"ThumbYResolution", As<Integer, ExifWord::ThumbYResolution>},
    {L"YCbCrPositioning", As<Integer, ExifWord::YCbCrPositioning>},
    {L"ThumbCompression", As<Integer, ExifWord::ThumbCompression>},
    {L"ThumbResolutionUnit", As<Integer, ExifWord::ThumbResolutionUnit>},
    {L"Model", As<Text, ImageText::Model>},
    {L"Make", As<Text, ImageText::Make>},
    {L"RelatedSoundFile", As<Text, ImageText::RelatedSoundFile>},
    {L"DateTimeOriginal", As<DateText, ImageText::DateTimeOriginal>},
    {L"DateTimeDigitized", As<DateText, ImageText::DateTimeDigitized>},
    {L"DateTime", As<DateText, ImageText::DateTime>},
    {L"ISOSpeedRatings", As<IntegerText, ImageText::ISOSpeedRatings>},
};

constexpr SMetadataProperty<SAudioFields> kAudioPropertyNames[] = {
    {L"Album", As<Text, AudioText::Album>},
    {L"Composer", As<Text, AudioText::Composer>},
    {L"OriginalArtist", As<Text, AudioText::OriginalArtist>},
    {L"AlbumArtist", As<Text, AudioText::AlbumArtist>},
    {L"Title", As<Text, AudioText::Title>},
    {L"Comment", As<Text, AudioText::Comment>},
    {L"Copyright", As<Text, AudioText::Copyright>},
    {L"CaptureDate", As<DateText, AudioText::CaptureDate>},
    {L"Duration", As<Seconds, &SAudioFields::durationMs>},
    {L"Genre", As<Text, AudioText::Genre>},
    {L"Rating", As<IntegerText, AudioText::Rating>},
    {L"Track", As<IntegerText, AudioText::Track>},
};

constexpr SMetadataProperty<CXCAVideoMetaData> kVideoPropertyNames[] = {
    {L"Framerate", As<Real, VideoWord::FrameRate>},
    {L"Duration", As<Seconds, VideoWord::DurationMs>},
};

void WriteAll(const CKItem& item, const auto& table, const auto& record) {
    for (const auto& [name, write] : table) write(item, {name, ns::Vrx}, record);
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
