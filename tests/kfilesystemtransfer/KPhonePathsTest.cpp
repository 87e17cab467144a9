#include <gtest/gtest.h>

#include "kfilesystemtransfer/KPhonePaths.h"

TEST(KPhonePaths, AFolderBeginsWithADriveOrWithTheNamedRoot) {
    const struct {
        const wchar_t* folder;
        const wchar_t* rooted;
        const wchar_t* ofWalk;
    } cases[] = {
        {LR"(\\Memory card\Images)", LR"(\\Memory card\Images)", LR"(\\Memory card\Images)"},
        {L"Images", LR"(\\Images)", LR"(\\Images)"},
        {LR"(C:\Data\Images)", LR"(C:\Data\Images)", LR"(C:\Data\Images)"},
        {LR"(\\C:\Data\Images)", LR"(\\C:\Data\Images)", LR"(C:\Data\Images)"},
        {LR"(\\\\Images)", LR"(\\\\Images)", LR"(\\Images)"},
        {L"", LR"(\\)", LR"(\\)"},
    };
    for (const auto& [folder, rooted, ofWalk] : cases) {
        EXPECT_EQ(RootedFolder(folder), rooted);
        EXPECT_EQ(ItemFolderOfWalk(folder), ofWalk);
    }
}

TEST(KPhonePaths, PathsCompareWithoutCaseAndByWholeFolders) {
    EXPECT_EQ(ComparablePath(L"E:/Music"), ComparablePath(LR"(e:\MUSIC\)"));
    EXPECT_TRUE(ComparablePath(LR"(E:\Music\Live)").starts_with(ComparablePath(LR"(e:\music)")));
    EXPECT_FALSE(ComparablePath(LR"(E:\Musicals)").starts_with(ComparablePath(LR"(e:\music)")));
}

TEST(KPhonePaths, OnlyTheDriveLetterIsMadeACapital) {
    EXPECT_EQ(WithCapitalDrive(LR"(e:\media)"), LR"(E:\media)");
    EXPECT_EQ(WithCapitalDrive(LR"(\\images)"), LR"(\\images)");
    EXPECT_EQ(WithCapitalDrive(L""), L"");
}
