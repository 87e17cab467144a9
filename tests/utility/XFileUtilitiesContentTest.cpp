#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/TempFolder.h"
#include "tests/utility/Buffers.h"
#include "utility/XFileUtilities.h"
#include "utility/XScopeExit.h"

namespace {

using namespace std::string_literals;

constexpr std::wstring_view kText = L"x\u00E4";

const struct {
    XTextEncoding encoding;
    std::string mark;
    std::string text;
} kEncodings[] = {
    {XENC_ANSI, "", "x\xE4"},
    {XENC_UTF16LE, "\xFF\xFE", "x\0\xE4\0"s},
    {XENC_UTF16BE, "\xFE\xFF", "\0x\0\xE4"s},
    {XENC_UTF8, "\xEF\xBB\xBF", "x\xC3\xA4"},
};

// Sets a locale whose ANSI code page is 1252.
class XFileContent : public testing::Test {
protected:
    XFileContent() { SetThreadLocale(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)); }

    const TempFolder m_folder;
};

TEST_F(XFileContent, EncodesBehindWhatTheBufferHoldsAndDecodesByTheMark) {
    for (const auto& [encoding, mark, text] : kEncodings) {
        CXBufMalloc content;
        CXFileUtilities::StringToFileContent(kText, content, encoding, /*withMark=*/true);
        CXFileUtilities::StringToFileContent(kText, content, encoding, /*withMark=*/false);
        EXPECT_EQ(BytesIn(content), std::string(mark).append(text).append(text)) << encoding;
        EXPECT_EQ(CXFileUtilities::FileContentToString(BufferOf(mark + text), XENC_ANSI), kText);
    }
}

TEST_F(XFileContent, DecodesUnmarkedAndOddBytes) {
    const struct {
        std::string bytes;
        XTextEncoding fallback;
        const wchar_t* text;
    } cases[] = {
        {"<\0a\0>\0 \0\r\0\n\0"s, XENC_ANSI, L"<a> \r\n"},
        {"x\xC3\xA4", XENC_UTF8, L"x\u00E4"},
        {"xyz\0w"s, XENC_ANSI, L"xyz"},
        {"\xFF\xFEx\0y"s, XENC_ANSI, L"x"},
        {"\xFF\xFE", XENC_ANSI, L""},
        {"xyz", XENC_AUTO, L""},
        {"", XENC_UTF8, L""},
    };
    for (const auto& [bytes, fallback, text] : cases) {
        EXPECT_EQ(CXFileUtilities::FileContentToString(BufferOf(bytes), fallback), text);
    }
}

TEST_F(XFileContent, ReadsNothingBehindALoneUtf8Mark) {
    CXBufMalloc content;
    content.Attach(_strdup("\xEF\xBB\xBFnot in the buffer"), 3);
    EXPECT_EQ(CXFileUtilities::FileContentToString(content, XENC_ANSI), L"");
}

TEST_F(XFileContent, WritesOneMarkAndAppendsInTheEncodingOfTheFile) {
    const std::wstring file = m_folder / L"new/folder/text";
    for (const auto& [encoding, mark, text] : kEncodings) {
        CXFileUtilities::WriteTextFile(file, kText, /*append=*/false, encoding);
        CXFileUtilities::WriteTextFile(file, kText, /*append=*/true, encoding);
        CXFileUtilities::WriteTextFile(file, kText, /*append=*/true, XENC_AUTO);
        EXPECT_EQ(BytesOf(file), std::string(mark).append(text).append(text).append(text));
    }

    const std::wstring empty = m_folder.Write(L"empty", "");
    CXFileUtilities::WriteTextFile(empty, L"x", /*append=*/true, XENC_UTF16LE);
    EXPECT_EQ(BytesOf(empty), "\xFF\xFEx\0"s);
}

TEST_F(XFileContent, NamesTheFileAndTheTextThatCouldNotBeWritten) {
    const struct {
        std::wstring file;
        std::int32_t code;
    } cases[] = {
        {L"no folder", 1010},
        {m_folder.Write(L"too short to tell", "\xFF\xFE"), 1010},
        {m_folder.Path(), E_ACCESSDENIED},
    };
    for (const auto& failing : cases) {
        const CXException error =
            ErrorOf([&] { CXFileUtilities::WriteTextFile(failing.file, L"x", true, XENC_AUTO); });
        EXPECT_EQ(CodesOf(error), Codes{failing.code});
        EXPECT_EQ(error.GetAttribute(L"Filename"), failing.file);
        EXPECT_EQ(error.GetAttribute(L"Content"), L"x");
    }
}

TEST_F(XFileContent, SaysWhetherABufferWasSaved) {
    const std::wstring file = m_folder.Write(L"file", "old and longer");
    EXPECT_TRUE(WriteBufferToFile(BufferOf("new"), file));
    EXPECT_FALSE(WriteBufferToFile(CXBufMalloc(), file));
    EXPECT_EQ(BytesOf(file), "new");
    EXPECT_FALSE(WriteBufferToFile(BufferOf("new"), m_folder / L"missing\\file"));
}

TEST_F(XFileContent, WritesNoBufferToADevice) {
    for (const wchar_t* name : {L"nul", L"nul.jpg", L"NUL.tar.gz"}) {
        EXPECT_FALSE(WriteBufferToFile(BufferOf("new"), m_folder / name)) << name;
    }
}

TEST_F(XFileContent, LeavesNoFileWhenABufferCannotBeWrittenWhole) {
    // The write fails because only the first page of the bytes can be read.
    constexpr size_t kSize = 0x10000;
    void* pages = VirtualAlloc(nullptr, kSize, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_TRUE(VirtualAlloc(pages, 1, MEM_COMMIT, PAGE_READWRITE));
    CXBufMalloc content;
    content.Attach(pages, kSize);
    const ScopeExit release([&] { VirtualFree(content.Detach(), 0, MEM_RELEASE); });

    EXPECT_FALSE(WriteBufferToFile(content, m_folder / L"file"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / L"file"));
}

}  // namespace
