#include <functional>

#include <gtest/gtest.h>

#include "host/KHostFactory.h"
#include "kfilesystemtransfer/operations/KMetadataProperties.h"
#include "standins/client/Item.h"
#include "tests/support/host/InstalledHost.h"

namespace {

using Write = std::function<void(const CKItem&)>;

Write Image(ImageText text, const wchar_t* value) {
    return [=](const CKItem& item) {
        SImageFields image;
        image.texts[static_cast<size_t>(text)] = value;
        WriteMetadata(item, image);
    };
}

Write Image(ExifWord word, DWORD value) {
    return [=](const CKItem& item) {
        SImageFields image;
        image.exifValues[static_cast<size_t>(word)] = value;
        WriteMetadata(item, image);
    };
}

Write Audio(AudioText text, const wchar_t* value) {
    return [=](const CKItem& item) {
        SAudioFields audio;
        audio.texts[static_cast<size_t>(text)] = value;
        WriteMetadata(item, audio);
    };
}

Write AudioLasting(DWORD milliseconds) {
    return [=](const CKItem& item) {
        SAudioFields audio;
        audio.durationMs = milliseconds;
        WriteMetadata(item, audio);
    };
}

Write Video(VideoWord word, DWORD value) {
    return [=](const CKItem& item) {
        CXCAVideoMetaData video;
        video.videoValues[static_cast<size_t>(word)] = value;
        WriteMetadata(item, video);
    };
}

constexpr wchar_t kEarlier[] = L"earlier";

class KMetadataProperties : public testing::Test {
protected:
    InstalledHost m_host;
};

// The property held kEarlier before, which a field without a value leaves.
TEST_F(KMetadataProperties, WritesAPropertyOnlyWhenThePhoneGaveItAValue) {
    const struct {
        const wchar_t* name;
        Write write;
        VARTYPE type;
        std::wstring value;
    } cases[] = {
        {L"DateTime", Image(ImageText::DateTime, L"abc"), VT_R8, L"0"},
        {L"DateTime", Image(ImageText::DateTime, L"-3"), VT_BSTR, kEarlier},
        {L"DateTime", Image(ImageText::DateTime, L""), VT_BSTR, kEarlier},
        {L"DateTime", Image(ImageText::DateTime, L"-1e400"), VT_BSTR, kEarlier},
        {L"DateTime", Image(ImageText::DateTime, L"1e400"), VT_BSTR, kEarlier},
        {L"CaptureDate", Audio(AudioText::CaptureDate, L"7:30"), VT_R8, L"7"},
        {L"ISOSpeedRatings", Image(ImageText::ISOSpeedRatings, L"abc"), VT_INT, L"0"},
        {L"ISOSpeedRatings", Image(ImageText::ISOSpeedRatings, L"-1"), VT_BSTR, kEarlier},
        // Of the number, the low 32 bits count.
        {L"Track", Audio(AudioText::Track, L"4294967297"), VT_INT, L"1"},
        {L"Track", Audio(AudioText::Track, L"2147483648"), VT_BSTR, kEarlier},
        {L"Track", Audio(AudioText::Track, L"-99999999999999999999"), VT_BSTR, kEarlier},
        {L"Make", Image(ImageText::Make, L""), VT_BSTR, kEarlier},
        {L"Duration", AudioLasting(0), VT_BSTR, kEarlier},
        {L"Duration", AudioLasting(1), VT_R8, L"0.001"},
        {L"Duration", Video(VideoWord::DurationMs, 0), VT_BSTR, kEarlier},
        {L"Framerate", Video(VideoWord::FrameRate, 0), VT_R8, L"0"},
        {L"PixelXDimension", Image(ExifWord::PixelXDimension, 0), VT_INT, L"0"},
        {L"ExposureBiasValue", Image(ExifWord::ExposureBiasValue, 0xFFFFFFFF), VT_R8,
         L"4294967295"},
    };
    for (const auto& [name, write, type, value] : cases) {
        SCOPED_TRACE(testing::Message() << name << " = " << testing::PrintToString(value));
        const CKItem item = NewHostItem();
        const client::Item written(item.Get());
        written.SetText(client::Metadata(name), kEarlier);

        write(item);
        EXPECT_EQ(written.TypeOf(client::Metadata(name)), type);
        EXPECT_EQ(written.Text(client::Metadata(name)), value);
    }
}

}  // namespace
