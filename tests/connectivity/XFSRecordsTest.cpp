#include <gtest/gtest.h>

#include "connectivity/XFSRecords.h"
#include "tests/connectivity/UndatedTimes.h"

namespace {

TEST(XFSRecords, ReadATimeWithoutAnOleDateAsNoDate) {
    const auto fileAt = [](const FILETIME& modified) {
        return CXFSFileInfo(TELA_FILE_INFO{.name = L"a.jpg", .modified = modified, .byteSize = 5});
    };
    const auto folderAt = [](const FILETIME& modified) {
        return CXFSFolderInfo(TELA_FOLDER_INFO{.name = L"Images", .modified = modified});
    };
    const DATE noDate = fileAt(FILETIME{}).modified;
    ASSERT_EQ(folderAt(FILETIME{}).modified, noDate);
    for (const FILETIME& time : kTimesWithoutDate) {
        const CXFSFileInfo file = fileAt(time);
        EXPECT_EQ(file.modified, noDate) << std::hex << time.dwHighDateTime;
        EXPECT_EQ(file.name, L"a.jpg");
        EXPECT_EQ(file.byteSize, 5U);
        EXPECT_EQ(folderAt(time).modified, noDate);
    }
    EXPECT_GT(fileAt(kLastDatedTime).modified, 2958465.0);
}

}  // namespace
