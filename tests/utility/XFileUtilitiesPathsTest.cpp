#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/TempFolder.h"
#include "tests/utility/CurrentFolder.h"
#include "utility/XFileUtilities.h"

namespace {

TEST(XPaths, SplitsAPathAtEitherSeparator) {
    const struct {
        const wchar_t *path, *folder, *name, *stem, *extension;
    } cases[] = {
        {LR"(C:\a\a.tar.gz)", LR"(C:\a\)", L"a.tar.gz", L"a.tar", L".gz"},
        {LR"(a\b/c.txt)", LR"(a\b/)", L"c.txt", L"c", L".txt"},
        {LR"(C:\d.x\file)", LR"(C:\d.x\)", L"file", L"file", L""},
        {LR"(C:\dir\)", LR"(C:\dir\)", L"", L"", L""},
        {L"/.profile", L"/", L".profile", L"", L""},
        {L"name.", L"", L"name.", L"name", L"."},
        {L"", L"", L"", L"", L""},
    };
    for (const auto& [path, folder, name, stem, extension] : cases) {
        EXPECT_EQ(CXFileUtilities::GetPathFromFilename(path), folder) << path;
        EXPECT_EQ(CXFileUtilities::GetFilenameFromPath(path), name) << path;
        EXPECT_EQ(CXFileUtilities::GetFilenameWithoutExtension(path), stem) << path;
        EXPECT_EQ(CXFileUtilities::GetFileExtension(path), extension) << path;
    }
}

TEST(XPaths, JoinsTwoPartsWithOneSeparator) {
    const struct {
        const wchar_t *first, *second, *joined;
    } cases[] = {
        {LR"(C:\a)", L"b", LR"(C:\a\b)"},
        {LR"(C:\a\)", LR"(\b)", LR"(C:\a\b)"},
        {LR"(C:\a/)", L"b", LR"(C:\a/b)"},
        {L"a", L"//b", LR"(a\/b)"},
        {L"a", L"", L"a"},
        {L"", L"", L""},
    };
    for (const auto& [first, second, joined] : cases) {
        EXPECT_EQ(CXFileUtilities::ConcatPathname(first, second), joined);
    }

    const CXException error = ErrorOf([] { CXFileUtilities::ConcatPathname(L"", L"b"); });
    EXPECT_EQ(CodesOf(error), Codes{1010});
    EXPECT_EQ(error.GetAttribute(L"CXFileUtilitiesConcatPathnamestr2"), L"b");
    EXPECT_EQ(error.GetAttribute(L"sourcefile"), L"XFileUtilities");
}

TEST(XPaths, PrefixesAbsolutePathsAndTakesThePrefixOffAgain) {
    const struct {
        const wchar_t *path, *longForm, *plain;
    } cases[] = {
        {L"C:/x", LR"(\\?\C:\x)", LR"(C:\x)"},
        {L"C:x", LR"(\\?\C:x)", L"C:x"},
        {L"//srv/sh/f", LR"(\\?\UNC\srv\sh\f)", LR"(\\srv\sh\f)"},
        {LR"(\\?\C:\x)", LR"(\\?\C:\x)", LR"(C:\x)"},
        {L"dir/f", LR"(dir\f)", LR"(dir\f)"},
        {LR"(\dir)", LR"(\dir)", LR"(\dir)"},
        {L"", L"", L""},
    };
    for (const auto& [path, longForm, plain] : cases) {
        std::wstring form = CXFileUtilities::GetUnicodePath(path);
        EXPECT_EQ(form, longForm);
        CXFileUtilities::RemoveUnicodePath(form);
        EXPECT_EQ(form, plain);
    }
}

// Wine looks up no long name for a prefixed path, so the paths here have no drive.
TEST(XPaths, TurnsLongNamesIntoShortOnesAndBack) {
    const TempFolder folder;
    const CurrentFolder current(folder.Path());
    const std::wstring file = folder.Write(L"a rather long name.text", "").substr(2);
    bool converted = false;
    const std::wstring shortPath = CXFileUtilities::GetShortFilePath(file, converted);
    EXPECT_TRUE(converted);
    EXPECT_LE(CXFileUtilities::GetFilenameFromPath(shortPath).size(), 12U);
    EXPECT_EQ(CXFileUtilities::GetLongFilePath(shortPath), file);
}

TEST(XPaths, HasNoOtherNamesForAMissingFile) {
    bool converted = true;
    EXPECT_EQ(CXFileUtilities::GetShortFilePath(L"C:/no/such", converted), L"C:/no/such");
    EXPECT_FALSE(converted);

    const CXException error = ErrorOf([] { CXFileUtilities::GetLongFilePath(L"/no such"); });
    EXPECT_EQ(CodesOf(error), Codes{HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)});
    EXPECT_EQ(error.GetAttribute(L"File"), L"/no such");
    EXPECT_EQ(error.GetAttribute(L"FileSentToWin32"), L"\\no such");
}

TEST(XPaths, ExpandsTheTemporaryFolderAndEndsItWithABackslash) {
    const TempFolder folder;
    const std::wstring original = ExpandEnvironmentText(L"%TMP%");
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(folder.Path());
    SetEnvironmentVariableW(L"FOLDER_NAME", name.c_str());
    SetEnvironmentVariableW(L"TMP", (original + L"\\%FOLDER_NAME%").c_str());
    EXPECT_EQ(CXFileUtilities::GetTempDirectory(), folder.Path() + L'\\');
    SetEnvironmentVariableW(L"TMP", original.c_str());
}

TEST(XPaths, ExpandsVariablesUnlessTheTextGrowsTooLong) {
    const std::wstring value(20'000, L'x');
    ASSERT_TRUE(SetEnvironmentVariableW(L"LONG_VALUE", value.c_str()));
    EXPECT_EQ(ExpandEnvironmentText(L"<%LONG_VALUE%>%UNSET%"), L'<' + value + L">%UNSET%");
    EXPECT_EQ(ExpandEnvironmentText(L"%LONG_VALUE%%LONG_VALUE%"), L"%LONG_VALUE%%LONG_VALUE%");
}

}  // namespace
