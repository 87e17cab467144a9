#include <algorithm>
#include <cstddef>
#include <string>

#include "tests/connectivity/ContentAccessTest.h"

namespace {

using ContentAccess = ContentAccessTest;

std::string BytesIn(const CXBufMalloc& buffer) {
    return std::string(CXBufReader(buffer).Bytes());
}

size_t TextsIn(const auto& texts) {
    return std::ranges::count_if(texts, [](const std::wstring& text) { return !text.empty(); });
}

TEST_F(ContentAccess, StaysOpenOnItsPhoneAndClosesBeforeItOpensAnother) {
    const phone::Phone other(phone::NamedPhone());
    CXTELAContentAccess& access = Access();
    const phone::Recording calls;

    access.Init(m_phone.SerialNumber(), 0x04);
    EXPECT_TRUE(calls.Functions().empty());

    access.Init(other.SerialNumber(), kTelaAnyMedium);
    EXPECT_EQ(
        calls.Functions(),
        (std::vector{Function::MEDEndOperation, Function::MEDClose, Function::MEDAPI_Terminate,
                     Function::MEDAPI_Initialize, Function::MEDOpen, Function::MEDBeginOperation}));
    EXPECT_EQ(phone::VersionOf(TelaFamily::MEDAPI), 0x26);
}

TEST_F(ContentAccess, IsClosedAfterAFailedInitAndOpensAtTheNext) {
    CXTELAContentAccess& access = Access();
    for (const Function step :
         {Function::MEDAPI_Initialize, Function::MEDOpen, Function::MEDBeginOperation}) {
        SCOPED_TRACE(phone::NameOf(step));
        access.Clear();
        phone::Fail(phone::Next(step), kTelaTimeout);

        EXPECT_EQ(TelaResultOf(ErrorOf([&] { Access(); })), kTelaTimeout);
        EXPECT_FALSE(access.IsOpen());
        EXPECT_FALSE(phone::IsInitialized(TelaFamily::MEDAPI));

        EXPECT_TRUE(Access().IsOpen());
    }
}

TEST_F(ContentAccess, ClosesEverythingWhateverThePhoneAnswers) {
    CXTELAContentAccess& access = Access();
    phone::Fail(phone::From(1), kTelaConnectionLost);

    access.Clear();

    EXPECT_FALSE(access.IsOpen());
    EXPECT_FALSE(phone::IsInitialized(TelaFamily::MEDAPI));
}

// A library of an earlier version hands out a shorter image structure. What lies beyond its size is
// another structure's, and reads as absent.
TEST_F(ContentAccess, ReadsOnlyTheFieldsThatLieWithinTheSizeOfAnImage) {
    m_phone.AddFile(
        LR"(C:\Data\Images\a.jpg)",
        {.metadata = phone::Image{
             .texts = {{ImageText::Make, L"Korvo"}, {ImageText::RelatedSoundFile, L"a.wav"}},
             .words = {{ExifWord::ApertureValue, 7}, {ExifWord::YCbCrPositioning, 9}},
             .thumbnail = "small"}});
    const struct {
        size_t size;
        std::wstring make;
        std::wstring soundFile;
        DWORD thumbnailSize;
        std::string thumbnail;
        DWORD aperture;
        DWORD positioning;
    } cases[] = {
        {sizeof(MED_IMAGE_DATA), L"Korvo", L"a.wav", 5, "small", 7, 9},
        {offsetof(MED_IMAGE_DATA, moreTexts), L"Korvo", L"a.wav", 5, "small", 7, 9},
        {OffsetOf(ExifWord::YCbCrPositioning), L"Korvo", L"a.wav", 5, "small", 7, 0},
        {offsetof(MED_IMAGE_DATA, thumbnail), L"Korvo", L"a.wav", 5, "", 0, 0},
        {OffsetOf(ImageText::RelatedSoundFile), L"Korvo", L"", 0, "", 0, 0},
        {sizeof(DWORD), L"", L"", 0, "", 0, 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.size);
        m_phone.Alter(
            [&](phone::Description& description) { description.shortImageSize = expected.size; });
        CXCAFileInfoList records;
        std::int64_t position = 0;
        ASSERT_TRUE(Access().GetMetaData(records, position));
        ASSERT_EQ(records.size(), 1U);
        const CXCAImageMetaData& image = records[0].imageMetaData();
        EXPECT_EQ(image.structSize, expected.size);
        EXPECT_EQ(image[ImageText::Make], expected.make);
        EXPECT_EQ(image[ImageText::RelatedSoundFile], expected.soundFile);
        EXPECT_EQ(image.thumbnailSize, expected.thumbnailSize);
        EXPECT_EQ(BytesIn(image.thumbnail), expected.thumbnail);
        EXPECT_EQ(image[ExifWord::ApertureValue], expected.aperture);
        EXPECT_EQ(image[ExifWord::YCbCrPositioning], expected.positioning);
        EXPECT_EQ(image.moreTexts, decltype(image.moreTexts){});
    }
}

// The same of a track and of a clip.
TEST_F(ContentAccess, ReadsOnlyTheFieldsThatLieWithinTheSizeOfATrackOrAClip) {
    m_phone.AddFile(LR"(E:\Music\a.mp3)",
                    {.metadata = phone::Audio{
                         .texts = {{AudioText::Album, L"Blue"}, {AudioText::Title, L"Sea"}},
                         .durationMs = 1500,
                         .albumArt = "art"}});
    m_phone.AddFile(
        LR"(C:\Data\Videos\b.mp4)",
        {.metadata = phone::Video{.frameRate = 25, .durationMs = 9000, .thumbnail = "frame"}});
    const auto readOne = [&](ContentKind kind) {
        CXCAFileInfoList records;
        std::int64_t position = 0;
        EXPECT_TRUE(Access().GetMetaData(records, position));
        const auto found = std::ranges::find(records, kind, &CXCAFileInfo::contentKind);
        EXPECT_NE(found, records.end());
        return found != records.end() ? *found : CXCAFileInfo(nullptr, {}, nullptr);
    };

    const struct {
        size_t size;
        size_t texts;
        DWORD duration;
        DWORD artSize;
        std::string art;
    } tracks[] = {
        {sizeof(MED_AUDIO_DATA), 2, 1500, 3, "art"},
        {offsetof(MED_AUDIO_DATA, albumArt), 2, 1500, 3, ""},
        {offsetof(MED_AUDIO_DATA, albumArtSize), 2, 1500, 0, ""},
        {OffsetOf(AudioText::Title), 1, 0, 0, ""},
    };
    for (const auto& expected : tracks) {
        SCOPED_TRACE(expected.size);
        m_phone.Alter(
            [&](phone::Description& description) { description.shortAudioSize = expected.size; });
        const CXCAAudioMetaData track = readOne(ContentKind::Audio).audioMetaData();
        EXPECT_EQ(track.structSize, expected.size);
        EXPECT_EQ(track[AudioText::Album], L"Blue");
        EXPECT_EQ(TextsIn(track.texts), expected.texts);
        EXPECT_EQ(track.durationMs, expected.duration);
        EXPECT_EQ(track.albumArtSize, expected.artSize);
        EXPECT_EQ(BytesIn(track.albumArt), expected.art);
    }

    const struct {
        size_t size;
        DWORD frameRate;
        DWORD duration;
        DWORD thumbnailSize;
        std::string thumbnail;
    } clips[] = {
        {sizeof(MED_VIDEO_DATA), 25, 9000, 5, "frame"},
        {OffsetOf(VideoWord::DurationMs), 25, 0, 5, "frame"},
        {offsetof(MED_VIDEO_DATA, thumbnail), 0, 0, 5, ""},
        {2 * sizeof(DWORD), 0, 0, 0, ""},
    };
    for (const auto& expected : clips) {
        SCOPED_TRACE(expected.size);
        m_phone.Alter(
            [&](phone::Description& description) { description.shortVideoSize = expected.size; });
        const CXCAVideoMetaData clip = readOne(ContentKind::Video).videoMetaData();
        EXPECT_EQ(clip.structSize, expected.size);
        EXPECT_EQ(TextsIn(clip.texts), 0U);
        EXPECT_EQ(clip[VideoWord::FrameRate], expected.frameRate);
        EXPECT_EQ(clip[VideoWord::DurationMs], expected.duration);
        EXPECT_EQ(clip.thumbnailSize, expected.thumbnailSize);
        EXPECT_EQ(BytesIn(clip.thumbnail), expected.thumbnail);
    }
}

}  // namespace
