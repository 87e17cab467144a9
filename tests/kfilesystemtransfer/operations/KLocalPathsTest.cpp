#include <gtest/gtest.h>

#include "kfilesystemtransfer/operations/KLocalPaths.h"

TEST(KLocalPaths, ANameThatWindowsWouldTakeOtherwiseIsNoPlainFileName) {
    for (const wchar_t* name : {L"a.jpg", L"Caf\u00E9 \u65E5.jpg", L"CONSOLE.jpg", L"COM10.jpg",
                                L"NULL", L"..a", L".hidden", L"LPT0x.txt"}) {
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    }
    for (const wchar_t* name :
         {L"",     L".",        L"..",     L"a.jpg.",    L"a.jpg ", L"a:b.jpg",      L"a:stream",
          L"a/b",  L"a\\b",     L"a*.jpg", L"a?.jpg",    L"a<b",    L"a>b",          L"a|b",
          L"a\"b", L"a\tb",     L"CON",    L"con.txt",   L"NUL",    L"nul.tar.gz",   L"PRN.jpg",
          L"AUX",  L"COM1.jpg", L"lpt9",   L"COM1 .jpg", L"CONIN$", L"COM\u00B9.jpg"}) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    }
}

TEST(KLocalPaths, AFolderNameDependsOnThePhoneTheFolderAndTheKindOfContent) {
    const auto name = [](const wchar_t* serialNumber, const wchar_t* phonePath,
                         FetchedContent content = FetchedContent::WholeFile) {
        return LocalFolderName(serialNumber, phonePath, content);
    };
    const std::wstring file = name(L"35001", LR"(E:\Images\a.jpg)");

    EXPECT_EQ(file, name(L"35001", LR"(E:\Images\b.jpg)"));
    EXPECT_EQ(file, name(L"35001", LR"(e:/images/a.jpg)"));
    EXPECT_NE(file, name(L"35002", LR"(E:\Images\a.jpg)"));
    EXPECT_NE(file, name(L"35001", LR"(C:\Images\a.jpg)"));
    EXPECT_NE(file, name(L"35001", LR"(E:\Images\Sub\a.jpg)"));
    EXPECT_NE(file, name(L"35001", LR"(E:\Images\a.jpg)", FetchedContent::Thumbnail));
    // Neither text can run into the other.
    EXPECT_NE(name(L"3500", LR"(1E:\a.jpg)"), name(L"35001", LR"(E:\a.jpg)"));

    EXPECT_EQ(file.size(), 24U);
    EXPECT_EQ(file.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
}
