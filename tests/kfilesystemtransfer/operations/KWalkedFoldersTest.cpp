/*
 * Checks how target paths are reduced to the folders that a walk must visit, and how
 * CKWalkedFolders assigns a folder to one walk. Paths count as equal regardless of letter case,
 * slash direction and a closing backslash.
 */
#include <gtest/gtest.h>

#include "kfilesystemtransfer/operations/KWalkedFolders.h"

namespace {

using Folders = std::vector<std::wstring>;

// The map's keys give the order in which its folders are met.
Folders WalkOf(const Folders& paths) {
    TargetPathMap targetPaths;
    for (const std::wstring& path : paths) {
        // Keys run from 10 so that up to 90 of them have two digits: text order then equals list
        // order, whereas "10" would sort before "9".
        targetPaths.emplace(std::to_wstring(targetPaths.size() + 10), path);
    }
    return FoldersToWalk(targetPaths);
}

}  // namespace

TEST(KWalkedFolders, AFolderIsWalkedOnceWithNothingThatLiesBelowIt) {
    const struct {
        Folders paths;
        Folders walked;
    } cases[] = {
        {{LR"(E:\Images\)", LR"(E:\Images\)"}, {LR"(E:\Images\)"}},
        {{LR"(E:\Images\)", LR"(E:\Images\Sub\)"}, {LR"(E:\Images\)"}},
        {{LR"(E:\Images\Sub\)", LR"(E:\Images\)"}, {LR"(E:\Images\)"}},
        {{LR"(E:\Images\Sub)", LR"(E:\Images\Other\)", LR"(C:\Data\)", LR"(e:\images)"},
         {LR"(C:\Data\)", LR"(e:\images)"}},
        {{LR"(E:\Images)", LR"(e:/IMAGES/Sub)"}, {LR"(E:\Images)"}},
        {{LR"(E:\Images)", LR"(E:\Images2\)"}, {LR"(E:\Images)", LR"(E:\Images2\)"}},
        {{LR"(\\Memory card\Music\)", L"", LR"(\\Music\)"},
         {LR"(\\Memory card\Music\)", LR"(\\Music\)"}},
        {{L""}, {}},
    };
    for (const auto& [paths, walked] : cases) EXPECT_EQ(WalkOf(paths), walked);
}

TEST(KWalkedFolders, AFolderBelongsToTheFirstWalkThatMeetsIt) {
    CKWalkedFolders folders;
    folders.BeginWalk();
    EXPECT_TRUE(folders.Claim(LR"(\\Memory card\Images)"));
    EXPECT_TRUE(folders.Claim(LR"(\\Memory card\Images)"));

    // A new walk finds the folder taken, even when it is spelled without the leading backslashes
    // or in other case.
    folders.BeginWalk();
    EXPECT_FALSE(folders.Claim(LR"(Memory card\images\)"));
    EXPECT_FALSE(folders.Claim(LR"(\\MEMORY CARD\Images)"));
    EXPECT_TRUE(folders.Claim(LR"(\\Music)"));
}
