#include <cerrno>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/TempFolder.h"
#include "tests/utility/CurrentFolder.h"
#include "utility/XFileUtilities.h"
#include "utility/XHandle.h"

namespace {

namespace fs = std::filesystem;

constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

class XFiles : public testing::Test {
protected:
    const TempFolder m_folder;
    const CurrentFolder m_current{m_folder.Path()};
    const std::wstring m_file = m_folder.Write(L"a long file name", "bytes");
    const std::wstring m_missing = m_folder / L"missing";
};

// Until the handle is closed, nobody may move or delete the file.
UniqueHandle Occupy(const std::wstring& file) {
    return AdoptHandle(CreateFileW(file.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST_F(XFiles, TellsFilesFromFoldersAndFromNothing) {
    const struct {
        std::wstring path;
        bool exists;
        bool isDirectory;
        std::int64_t size;
    } cases[] = {
        {m_file, true, false, 5},         {m_folder.Path() + L"/a long*", true, false, 0},
        {m_folder.Path(), true, true, 0}, {m_folder.Path() + L'/', false, true, 0},
        {L"C:\\", false, true, 0},        {m_missing, false, false, 0},
        {L"", false, false, 0},
    };
    for (const auto& [path, exists, isDirectory, size] : cases) {
        EXPECT_EQ(CXFileUtilities::FileExists(path), exists) << path;
        EXPECT_EQ(CXFileUtilities::IsDirectory(path), isDirectory) << path;
        EXPECT_EQ(CXFileUtilities::GetFileSize(path), size) << path;
    }
}

TEST_F(XFiles, DescribesAFileInFullOrInBrief) {
    const SYSTEMTIME noon{.wYear = 2010, .wMonth = 11, .wDay = 23, .wHour = 12};
    FILETIME written{};
    ASSERT_TRUE(SystemTimeToFileTime(&noon, &written));
    ASSERT_TRUE(SetFileTime(Occupy(m_file).get(), nullptr, nullptr, &written));
    // Without its drive: Wine looks up no long name for a prefixed path.
    const std::wstring longPath = m_file.substr(2);
    const std::wstring shortPath = CXFileUtilities::GetShortFilePath(longPath);

    CXLocalFileInfo info;
    CXFileUtilities::GetFileInfo(shortPath, info, /*timesAndSizeOnly=*/true);
    EXPECT_EQ(info.Path, shortPath);
    EXPECT_EQ(info.Size, 5);
    EXPECT_NEAR(info.LastWriteTime, 40505.5, 1e-6);
    EXPECT_GT(info.LastAccessTime, 40506);
    EXPECT_TRUE(!info.Exists && info.LongPath.empty() && info.ShortPath.empty());

    CXFileUtilities::GetFileInfo(shortPath, info, /*timesAndSizeOnly=*/false);
    EXPECT_TRUE(info.Exists);
    EXPECT_EQ(info.LongPath, longPath);
    EXPECT_EQ(info.ShortPath, shortPath);

    const CXException error = ErrorOf([&] { CXFileUtilities::GetFileInfo(m_missing, info, true); });
    EXPECT_EQ(CodesOf(error), (Codes{kNotFound, 1016}));
    EXPECT_EQ(error.GetAttribute(L"File"), m_missing);
}

TEST_F(XFiles, DeletesAReadOnlyFileOnlyWhenAsked) {
    CXFileUtilities::SetFileReadonly(m_file, true);
    const CXException error = ErrorOf([&] { CXFileUtilities::DeleteFileW(m_file, false); });
    EXPECT_EQ(CodesOf(error), (Codes{E_ACCESSDENIED, 2012}));
    EXPECT_EQ(error.GetAttribute(L"File"), m_file);

    CXFileUtilities::DeleteFileW(m_file, true);
    EXPECT_FALSE(fs::exists(m_file));
    EXPECT_EQ(CodesOf(ErrorOf([&] { CXFileUtilities::DeleteFileW(m_file, true); })), Codes{ENOENT});
}

TEST_F(XFiles, MovesOverATargetUnlessItIsToBeKept) {
    const std::wstring target = m_folder.Write(L"target", "old");
    CXFileUtilities::SetFileReadonly(target, true);

    const CXException error = ErrorOf([&] { CXFileUtilities::MoveFileW(m_file, target, true); });
    EXPECT_EQ(CodesOf(error), (Codes{HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS), 2008}));
    EXPECT_EQ(error.GetAttribute(L"SrcFile"), m_file);
    EXPECT_EQ(error.GetAttribute(L"DstFile"), target);

    CXFileUtilities::MoveFileW(m_file, target, false);
    CXFileUtilities::MoveFileW(target, m_missing, true);
    EXPECT_EQ(BytesOf(m_missing), "bytes");
    EXPECT_FALSE(fs::exists(m_file) || fs::exists(target));
}

TEST_F(XFiles, LeavesTheTargetOfAFailedMoveAsItWas) {
    const std::wstring target = m_folder.Write(L"target", "old");
    CXFileUtilities::SetFileReadonly(target, true);
    const UniqueHandle inUse = Occupy(m_file);

    for (const std::wstring& source : {m_missing, m_file}) {
        const Codes codes =
            CodesOf(ErrorOf([&] { CXFileUtilities::MoveFileW(source, target, false); }));
        EXPECT_TRUE(codes.size() == 2 && codes[1] == 2008);
        EXPECT_EQ(BytesOf(target), "old");
        EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    }
    CXFileUtilities::DeleteFileW(target, true);
}

TEST_F(XFiles, BuildsEveryLevelOfAPathInAnyForm) {
    const std::wstring root = m_folder.Path();

    const struct {
        std::wstring path;
        const wchar_t* built;
    } cases[] = {
        {root + LR"(\plain\\b\c\)", L"plain/b/c"},
        {LR"(\\?\)" + root + LR"(\prefixed\b)", L"prefixed/b"},
        {fs::path(root).generic_wstring() + L"/slashes/b", L"slashes/b"},
        {root.substr(2) + LR"(\rooted\b)", L"rooted/b"},
        {LR"(relative\b)", L"relative/b"},
        {root, L"."},
    };
    for (const auto& [path, built] : cases) {
        CXFileUtilities::BuildDirectory(path);
        EXPECT_TRUE(fs::is_directory(m_folder / built)) << path;
    }
}

TEST_F(XFiles, SaysWhyAFolderCannotBeBuilt) {
    const struct {
        std::wstring path;
        Codes codes;
    } cases[] = {
        {m_file, {2001}},
        {m_file + L'\\', {2001}},
        {m_file + L"\\below", {2001}},
        {m_folder / L"bad|name", {HRESULT_FROM_WIN32(ERROR_INVALID_NAME), 2001}},
        {L"", {1010}},
    };
    for (const auto& failing : cases) {
        const CXException error = ErrorOf([&] { CXFileUtilities::BuildDirectory(failing.path); });
        EXPECT_EQ(CodesOf(error), failing.codes) << failing.path;
        EXPECT_EQ(error.GetAttribute(L"Directory"), failing.path);
    }
}

}  // namespace
