#include <gtest/gtest.h>

#include "kfilesystemtransfer/KTargetPaths.h"

TEST(KTargetPaths, PlaceAMediaFolderOnEachStorage) {
    const struct {
        const wchar_t* location;
        const wchar_t* storage;
        SMediaFolder folder;
        STargetPath expected;
    } cases[] = {
        // A folder without a drive lies below each storage's root, and is made where it is not
        // the phone's own.
        {LR"(\\)", L"DEV", {L"Images", LR"(Images\)", L"DEV"}, {L"ImagesDEV", LR"(\\Images\)"}},
        {LR"(\\Memory card\)",
         L"MMC",
         {L"Images", LR"(Images\)", L"DEV"},
         {L"ImagesMMC", LR"(\\Memory card\Images\)", true}},
        // On its own storage a folder stays as the phone names it, whatever the case. The key
        // takes the storage's name, which is the one that a Send looks for.
        {LR"(c:\)",
         L"dev",
         {L"Images", LR"(C:\Data\Images\)", L"DEV"},
         {L"Imagesdev", LR"(C:\Data\Images\)"}},
        {LR"(e:\)", L"mmc", {L"Music", LR"(E:\Music\)", L"MMC"}, {L"Musicmmc", LR"(E:\Music\)"}},
        // From the phone's memory, the folder below its data folder.
        {LR"(e:\)",
         L"MMC",
         {L"Images", LR"(C:\Data\Images\)", L"DEV"},
         {L"ImagesMMC", LR"(e:\Images\)"}},
        {LR"(e:\)", L"MMC", {L"Images", LR"(C:\Images)", L"DEV"}, {L"ImagesMMC", LR"(e:\Images)"}},
        {LR"(e:\)", L"MMC", {L"Images", LR"(C:\)", L"DEV"}, {L"ImagesMMC", LR"(e:\)"}},
        // Onto the phone's memory, into its data folder.
        {LR"(c:\)",
         L"DEV",
         {L"Music", LR"(E:\Music\)", L"MMC"},
         {L"MusicDEV", LR"(c:\Data\Music\)"}},
        // Between any others, the folder below the drive.
        {LR"(f:\)", L"DEV2", {L"Music", LR"(E:\Music\)", L"MMC"}, {L"MusicDEV2", LR"(f:\Music\)"}},
    };
    for (const auto& [location, storage, folder, expected] : cases) {
        const STargetPath placed = TargetPathOnStorage(folder, location, storage);
        EXPECT_EQ(placed, expected)
            << folder.path << " on " << location << " gave " << placed.key << ", " << placed.path;
    }
}
