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
