#include <set>
#include <string>
#include <type_traits>

#include "tests/connectivity/FileSystemTest.h"
#include "tests/support/TempFolder.h"

namespace {

using phone::Function;

class XTELAFileSystemMetaData : public FileSystemTest {
protected:
    XTELAFileSystemMetaData() {
        m_phone.AddFile(kImage, {.metadata = phone::Image{{{ImageText::Make, L"Maker"}},
                                                          {{ExifWord::PixelXDimension, 640}},
                                                          "thumbnail"}});
        m_phone.AddFile(kTrack,
                        {.metadata = phone::Audio{{{AudioText::Title, L"Song"}}, 9, "art"}});
        m_phone.AddFile(kClip, {.metadata = phone::Video{.thumbnail = "frame"}});
    }

    static constexpr wchar_t kImage[] = LR"(C:\Data\a.jpg)";
    static constexpr wchar_t kTrack[] = LR"(E:\b.mp3)";
    static constexpr wchar_t kClip[] = LR"(E:\c.mp4)";
    TempFolder m_pc;
};

TEST_F(XTELAFileSystemMetaData, GivesTheRecordOfTheFilesKind) {
    const auto image = std::get<CXFSImageMetaData>(m_files.GetImageAudioVideoMetaData(kImage));
    EXPECT_EQ(image[ImageText::Make], L"Maker");
    EXPECT_EQ(image[ImageText::Model], L"");
    EXPECT_EQ(image[ExifWord::PixelXDimension], 640U);

    const auto audio = std::get<CXFSAudioMetaData>(m_files.GetImageAudioVideoMetaData(kTrack));
    EXPECT_EQ(audio[AudioText::Title], L"Song");
    EXPECT_EQ(audio.durationMs, 9U);
    EXPECT_EQ(audio.albumArtSize, 3U);

    EXPECT_TRUE(std::holds_alternative<std::monostate>(m_files.GetImageAudioVideoMetaData(kClip)));
}

// The file system's records have fewer fields than those of content access. Its phone keeps
// numbers in the text slots that they lack, and its image ends before content access's last two
// words.
TEST_F(XTELAFileSystemMetaData, ReadsOnlyTheFieldsThatTheFileSystemsRecordsHave) {
    constexpr size_t kImageTexts = std::extent_v<decltype(MED_IMAGE_DATA::texts)>;
    constexpr size_t kImageWords = std::extent_v<decltype(MED_IMAGE_DATA::exifValues)>;
    constexpr size_t kAudioTexts = std::extent_v<decltype(MED_AUDIO_DATA::texts)>;
    constexpr DWORD kFirstWord = 1000;
    const auto textOf = [](size_t index) { return L"text " + std::to_wstring(index); };
    phone::Image image;
    for (size_t index = 0; index < kImageTexts; ++index) {
        image.texts[static_cast<ImageText>(index)] = textOf(index);
    }
    for (size_t index = 0; index < kImageWords; ++index) {
        image.words[static_cast<ExifWord>(index)] = kFirstWord + index;
    }
    phone::Audio audio;
    for (size_t index = 0; index < kAudioTexts; ++index) {
        audio.texts[static_cast<AudioText>(index)] = textOf(index);
    }
    m_phone.AddFile(kImage, {.metadata = image});
    m_phone.AddFile(kTrack, {.metadata = audio});

    const auto photo = std::get<CXFSImageMetaData>(m_files.GetImageAudioVideoMetaData(kImage));
    const std::set<ImageText> imageTexts{ImageText::DateTime,
                                         ImageText::DateTimeDigitized,
                                         ImageText::DateTimeOriginal,
                                         ImageText::Make,
                                         ImageText::Model,
                                         ImageText::ISOSpeedRatings,
                                         ImageText::RelatedSoundFile};
    for (size_t index = 0; index < kImageTexts; ++index) {
        const bool held = imageTexts.contains(static_cast<ImageText>(index));
        EXPECT_EQ(photo.texts[index], held ? textOf(index) : L"") << index;
    }
    for (size_t index = 0; index < kImageWords; ++index) {
        const DWORD word = photo.exifValues[index];
        EXPECT_TRUE(word == 0 || word == kFirstWord + index) << index << ' ' << word;
    }
    for (const ExifWord word : {ExifWord::ApertureValue, ExifWord::ExposureTime,
                                ExifWord::PixelYDimension, ExifWord::YCbCrPositioning}) {
        EXPECT_EQ(photo[word], kFirstWord + static_cast<size_t>(word));
    }
    // The second word of a fraction is the file system's too.
    EXPECT_EQ(photo.exifValues[static_cast<size_t>(ExifWord::ShutterSpeedValue) + 1],
              kFirstWord + static_cast<size_t>(ExifWord::ShutterSpeedValue) + 1);
    EXPECT_EQ(photo.exifValues[kImageWords - 2], 0U);
    EXPECT_EQ(photo.exifValues[kImageWords - 1], 0U);

    const auto track = std::get<CXFSAudioMetaData>(m_files.GetImageAudioVideoMetaData(kTrack));
    for (size_t index = 0; index < kAudioTexts; ++index) {
        EXPECT_EQ(track.texts[index], index + 1 < kAudioTexts ? textOf(index) : L"") << index;
    }
}

TEST_F(XTELAFileSystemMetaData, RaisesOnlyWhenThePhoneIsOutOfReach) {
    const auto read = [&] { return m_files.GetImageAudioVideoMetaData(kImage); };
    for (const TelaResult result :
         {0x80200000, 0x80200005, 0x80200006, 0x80200007, 0x80200008, 0x80200009}) {
        phone::Fail(phone::Next(Function::TELAGetFileMetadata), result);
        EXPECT_EQ(TelaResultOf(ErrorOf(read)), result);
    }
    for (const TelaResult result : {kTelaMediumNotConnected, kTelaFileNotFound, kTelaTimeout}) {
        phone::Fail(phone::Next(Function::TELAGetFileMetadata), result);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(read()));
    }
}

TEST_F(XTELAFileSystemMetaData, WritesTheThumbnailOrTheAlbumPicture) {
    EXPECT_TRUE(m_files.GetThumbnail(kImage, m_pc / L"a"));
    EXPECT_EQ(BytesOf(m_pc / L"a"), "thumbnail");
    EXPECT_TRUE(m_files.GetThumbnail(kTrack, m_pc / L"b"));
    EXPECT_EQ(BytesOf(m_pc / L"b"), "art");
}

TEST_F(XTELAFileSystemMetaData, SaysWhenNoThumbnailWasWritten) {
    m_phone.AddFile(LR"(C:\bare.jpg)", {.metadata = phone::Image{}});
    EXPECT_FALSE(m_files.GetThumbnail(LR"(C:\bare.jpg)", m_pc / L"a"));
    EXPECT_FALSE(m_files.GetThumbnail(kClip, m_pc / L"a"));
    EXPECT_FALSE(m_files.GetThumbnail(kImage, m_pc / LR"(no folder\a)"));
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_files.GetThumbnail(LR"(C:\none)", m_pc / L"a"); })),
              kTelaFileNotFound);
    EXPECT_TRUE(std::filesystem::is_empty(m_pc.Path()));
}

}  // namespace
