#include "bench/FloorMetadata.h"

#include <algorithm>
#include <cwchar>

namespace bench {
namespace {

enum class Form { Integer, Real, Text, DateText, IntegerText };

struct WordProperty {
    Name name;
    ExifWord word;
    Form form;
};

struct TextProperty {
    Name name;
    ImageText text;
    Form form;
};

client::Property Exif(const wchar_t* name) {
    return client::Metadata(name);
}

const WordProperty kWords[] = {
    {Name(Exif(L"PixelYDimension")), ExifWord::PixelYDimension, Form::Integer},
    {Name(Exif(L"PixelXDimension")), ExifWord::PixelXDimension, Form::Integer},
    {Name(Exif(L"FocalPlaneResolutionUnit")), ExifWord::FocalPlaneResolutionUnit, Form::Integer},
    {Name(Exif(L"ExposureTime")), ExifWord::ExposureTime, Form::Real},
    {Name(Exif(L"ExposureBiasValue")), ExifWord::ExposureBiasValue, Form::Real},
    {Name(Exif(L"ExposureProgram")), ExifWord::ExposureProgram, Form::Integer},
    {Name(Exif(L"ApertureValue")), ExifWord::ApertureValue, Form::Real},
    {Name(Exif(L"ShutterSpeedValue")), ExifWord::ShutterSpeedValue, Form::Real},
    {Name(Exif(L"MeteringMode")), ExifWord::MeteringMode, Form::Integer},
    {Name(Exif(L"WhiteBalance")), ExifWord::WhiteBalance, Form::Integer},
    {Name(Exif(L"Flash")), ExifWord::Flash, Form::Integer},
    {Name(Exif(L"ExifVersion")), ExifWord::ExifVersion, Form::Integer},
    {Name(Exif(L"ColourSpace")), ExifWord::ColorSpace, Form::Integer},
    {Name(Exif(L"Orientation")), ExifWord::Orientation, Form::Integer},
    {Name(Exif(L"XResolution")), ExifWord::XResolution, Form::Real},
    {Name(Exif(L"YResolution")), ExifWord::YResolution, Form::Real},
    {Name(Exif(L"ComponentsConfiguration")), ExifWord::ComponentsConfiguration, Form::Integer},
    {Name(Exif(L"FlashPixVersion")), ExifWord::FlashpixVersion, Form::Integer},
    {Name(Exif(L"ThumbXResolution")), ExifWord::ThumbXResolution, Form::Integer},
    {Name(Exif(L"ThumbYResolution")), ExifWord::ThumbYResolution, Form::Integer},
    {Name(Exif(L"YCbCrPositioning")), ExifWord::YCbCrPositioning, Form::Integer},
    {Name(Exif(L"ThumbCompression")), ExifWord::ThumbCompression, Form::Integer},
    {Name(Exif(L"ThumbResolutionUnit")), ExifWord::ThumbResolutionUnit, Form::Integer},
};

const TextProperty kTexts[] = {
    {Name(Exif(L"Model")), ImageText::Model, Form::Text},
    {Name(Exif(L"Make")), ImageText::Make, Form::Text},
    {Name(Exif(L"RelatedSoundFile")), ImageText::RelatedSoundFile, Form::Text},
    {Name(Exif(L"DateTimeOriginal")), ImageText::DateTimeOriginal, Form::DateText},
    {Name(Exif(L"DateTimeDigitized")), ImageText::DateTimeDigitized, Form::DateText},
    {Name(Exif(L"DateTime")), ImageText::DateTime, Form::DateText},
    {Name(Exif(L"ISOSpeedRatings")), ImageText::ISOSpeedRatings, Form::IntegerText},
};

_variant_t ValueOf(const std::wstring& text, Form form) {
    if (form == Form::DateText) return std::wcstod(text.c_str(), nullptr);
    if (form == Form::IntegerText) return std::wcstol(text.c_str(), nullptr, 10);
    return text.c_str();
}

}  // namespace

ImageMetadata::ImageMetadata(const MED_IMAGE_DATA& image)
    : thumbnail(reinterpret_cast<const char*>(image.thumbnail), image.thumbnailSize) {
    std::ranges::copy(image.exifValues, words.begin());
    for (size_t index = 0; index < texts.size(); ++index) {
        if (image.texts[index]) texts[index] = image.texts[index];
    }
}

ImageMetadata ImageMetadata::OfFileSystem(const MED_IMAGE_DATA& image) {
    constexpr size_t kLastWord = ExifWordAt(0x100);
    ImageMetadata metadata;
    metadata.thumbnail.assign(reinterpret_cast<const char*>(image.thumbnail), image.thumbnailSize);
    std::copy_n(image.exifValues, kLastWord + 1, metadata.words.begin());
    for (const TextProperty& property : kTexts) {
        const auto index = static_cast<size_t>(property.text);
        if (image.texts[index]) metadata.texts[index] = image.texts[index];
    }
    return metadata;
}

void WriteImageMetadata(const Bag& bag, const ImageMetadata& image) {
    for (const WordProperty& property : kWords) {
        const DWORD word = image.words[static_cast<size_t>(property.word)];
        if (property.form == Form::Real) {
            bag.Set(property.name, static_cast<double>(word));
        } else {
            bag.Set(property.name, static_cast<long>(word));
        }
    }
    for (const TextProperty& property : kTexts) {
        const std::wstring& text = image.texts[static_cast<size_t>(property.text)];
        if (!text.empty()) bag.Set(property.name, ValueOf(text, property.form));
    }
}

}  // namespace bench
