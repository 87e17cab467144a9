#include <cstddef>

#include "tests/connectivity/ContentAccessTest.h"

namespace {

using ContentAccess = ContentAccessTest;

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
        DWORD aperture;
        DWORD positioning;
    } cases[] = {
        {sizeof(MED_IMAGE_DATA), L"Korvo", L"a.wav", 5, 7, 9},
        {offsetof(MED_IMAGE_DATA, moreTexts), L"Korvo", L"a.wav", 5, 7, 9},
        {OffsetOf(ExifWord::YCbCrPositioning), L"Korvo", L"a.wav", 5, 7, 0},
        {OffsetOf(ImageText::RelatedSoundFile), L"Korvo", L"", 0, 0, 0},
        {sizeof(DWORD), L"", L"", 0, 0, 0},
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
        EXPECT_EQ(image[ExifWord::ApertureValue], expected.aperture);
        EXPECT_EQ(image[ExifWord::YCbCrPositioning], expected.positioning);
        EXPECT_EQ(image.moreTexts, decltype(image.moreTexts){});
    }
}

}  // namespace
