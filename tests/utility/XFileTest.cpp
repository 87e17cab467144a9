#include <cerrno>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/TempFolder.h"
#include "utility/XFile.h"

namespace {

TEST(XFile, CreatesItsFolderWritesBinaryAndNeverTruncates) {
    const TempFolder folder;
    const std::wstring path = folder / L"new\\folder\\file";
    {
        CXFile file;
        file.Open(path, /*write=*/true);
        EXPECT_EQ(file.WriteBytes("one\ntwo", 7), 7);
        file.Open(path, /*write=*/true);
        file.WriteBytes("ONE", 3);
    }
    EXPECT_EQ(BytesOf(path), "ONE\ntwo");
    EXPECT_TRUE(DeleteFileW(path.c_str())) << "a descriptor is still open";
}

TEST(XFile, IsClosedAfterAFailedOpen) {
    const TempFolder folder;
    CXFile file;
    file.Open(folder / L"first", true);

    const CXException error = ErrorOf([&] { file.Open(folder / L"missing", false); });
    EXPECT_EQ(CodesOf(error), Codes{HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)});
    EXPECT_EQ(error.GetAttribute(L"File"), folder / L"missing");
    EXPECT_EQ(CodesOf(ErrorOf([&] { file.Open(L"no folder", true); })), Codes{1010});
    EXPECT_EQ(CodesOf(ErrorOf([&] { file.WriteBytes("x", 1); })), Codes{2006});
}

TEST(XFile, ReportsAFailureInTheWordsOfTheRuntime) {
    const TempFolder folder;
    CXFile file;
    const CXException error = ErrorOf([&] { file.Open(folder.Path(), true); });
    EXPECT_EQ(CodesOf(error), Codes{EACCES});
    EXPECT_EQ(error.GetAttribute(L"description"), _wcserror(EACCES));

    file.Open(folder.Write(L"file", "old"), /*write=*/false);
    EXPECT_EQ(CodesOf(ErrorOf([&] { file.WriteBytes("x", 1); })), Codes{EBADF});
}

}  // namespace
