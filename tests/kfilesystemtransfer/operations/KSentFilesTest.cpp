#include <gtest/gtest.h>

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaResult.h"
#include "kfilesystemtransfer/operations/KSentFiles.h"

namespace {

constexpr wchar_t kFirst[] = LR"(C:\Tracks\a\01.mp3)";
constexpr wchar_t kSecond[] = LR"(C:\Tracks\b\01.mp3)";

}  // namespace

// Another PC file is refused where the API would put it over the first.
TEST(KSentFiles, TellsPhonePathsApartAsTheApiDoes) {
    const struct {
        const wchar_t* sent;
        const wchar_t* asked;
        bool taken;
    } cases[] = {
        {LR"(E:\Media\01.mp3)", LR"(\\E:\Media\01.MP3)", true},
        {LR"(E:\Media\01.mp3)", LR"(E:\\Media\01.mp3)", true},
        {LR"(\\E:\Media\01.mp3)", LR"(e:/media//01.mp3)", true},
        {LR"(Music\01.mp3)", LR"(\Music\01.mp3)", true},
        {LR"(Music\01.mp3)", LR"(\\\Music\01.mp3)", true},
        {LR"(\\Music\\01.mp3)", LR"(Music\01.mp3)", true},
        {LR"(E:\Media\01.mp3)", LR"(E:\Media2\01.mp3)", false},
        {LR"(E:\Media\01.mp3)", LR"(E:\Media\Sub\01.mp3)", false},
        {LR"(E:\Media\01.mp3)", LR"(C:\Media\01.mp3)", false},
        {LR"(Music\01.mp3)", LR"(\\Memory card\Music\01.mp3)", false},
    };
    for (const auto& [sentPath, asked, taken] : cases) {
        SCOPED_TRACE(testing::Message() << sentPath << L" " << asked);
        CKSentFiles sent;
        EXPECT_TRUE(sent.Add(kFirst, sentPath));
        EXPECT_EQ(sent.HoldsOther(kSecond, asked), taken);
        EXPECT_FALSE(sent.HoldsOther(kFirst, asked));
        EXPECT_EQ(sent.Add(kFirst, asked), !taken);
    }
}

TEST(KSentFiles, TakesADevicePathForThePathOfTheFileThatItNames) {
    const struct {
        const wchar_t* sent;
        const wchar_t* asked;
    } cases[] = {
        {kFirst, LR"(\\?\C:\Tracks\a\01.mp3)"},
        {kFirst, LR"(\\.\c:\Tracks\a\01.mp3)"},
        {LR"(\\pc\share\01.mp3)", LR"(\\?\unc\pc\share\01.mp3)"},
        {LR"(\\pc\share\01.mp3)", LR"(\\.\UNC\pc\share\01.mp3)"},
    };
    for (const auto& [sentPath, asked] : cases) {
        SCOPED_TRACE(testing::Message() << sentPath << L" " << asked);
        CKSentFiles sent;
        sent.Add(sentPath, LR"(E:\Media\01.mp3)");
        EXPECT_FALSE(sent.HoldsOther(asked, LR"(E:\Media\01.mp3)"));
        EXPECT_NE(sent.Find(asked), nullptr);
    }
}

TEST(KSentFiles, NotesAFileThatItRefused) {
    CKSentFiles sent;
    sent.Add(kFirst, LR"(E:\Media\01.mp3)");
    EXPECT_NO_THROW(sent.CheckFree(kFirst, LR"(\\E:\Media\01.mp3)"));
    EXPECT_FALSE(sent.WasRefused(kSecond));
    try {
        sent.CheckFree(kSecond, LR"(\\E:\Media\01.mp3)");
        ADD_FAILURE() << "not refused";
    } catch (const CXException& error) {
        EXPECT_TRUE(HasTelaResult(error, kTelaFileExists));
    }
    EXPECT_TRUE(sent.WasRefused(LR"(C:\Tracks\b\.\01.MP3)"));
    EXPECT_EQ(sent.Find(LR"(C:\Tracks\b\..\a\01.mp3)"), sent.Find(kFirst));
    ASSERT_NE(sent.Find(kFirst), nullptr);
    EXPECT_EQ(*sent.Find(kFirst), LR"(E:\Media\01.mp3)");
}
