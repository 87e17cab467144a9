#include "tests/connectivity/FileSystemTest.h"

namespace {

using phone::Function;
using Memories = std::vector<CXFSMemoryInfo>;
using XTELAFileSystemMemories = FileSystemTest;

std::wstring Memory(const std::wstring& type, const std::wstring& location,
                    const std::wstring& freeBytes = L"1000", const std::wstring& used = L"24") {
    return L"<Memory><MemType>" + type + L"</MemType><Location>" + location + L"</Location><Free>" +
           freeBytes + L"</Free><Used>" + used + L"</Used></Memory>";
}

std::wstring Document(const std::wstring& memories) {
    return L"<Capability><General>" + memories + L"</General></Capability>";
}

TEST_F(XTELAFileSystemMemories, ReadsThePhonesOwnDocumentWhenGivenNone) {
    m_phone.Alter([](phone::Description& d) {
        d.storages[0].capacity = 1000;
        d.storages[1].capacity = 8'000'000'000;
    });
    m_phone.AddFile(LR"(E:\a)", {"12345"});
    EXPECT_EQ(m_files.GetMemoryInfos(L""),
              (Memories{{L"DEV", LR"(C:\)", 1000, 1000, 0},
                        {L"MMC", LR"(E:\)", 7'999'999'995, 8'000'000'000, 5}}));
}

TEST_F(XTELAFileSystemMemories, DecodesTheDocumentByItsMark) {
    m_phone.Alter([](phone::Description& d) { d.capability = "\xEF\xBB\xBF<a>\xE2\x82\xAC</a>"; });
    EXPECT_EQ(m_files.GetCapabilityObject(), L"<a>\u20AC</a>");
}

TEST_F(XTELAFileSystemMemories, NamesTheDocumentWhenItCannotBeRead) {
    phone::Fail(phone::Next(Function::TELAReadFile), kTelaTimeout);
    const CXException error = ErrorOf([&] { m_files.GetMemoryInfos(L""); });
    EXPECT_EQ(TelaResultOf(error), kTelaTimeout);
    EXPECT_EQ(error.GetAttribute(L"Filename"), L"OBEX capability object");
}

TEST_F(XTELAFileSystemMemories, TurnsEachStatedLocationIntoARootFolder) {
    const auto locationOf = [&](const wchar_t* type, const wchar_t* stated) {
        return m_files.GetMemoryInfos(Document(Memory(type, stated))).at(0).location;
    };
    const struct {
        const wchar_t* type;
        const wchar_t* stated;
        const wchar_t* location;
    } cases[] = {
        {L"DEV", L"", LR"(C:\)"},
        {L"MMC", L"", LR"(E:\)"},
        {L"mmc", L"", L""},
        {L"MMC", LR"(F:\)", LR"(F:\)"},
        {L"MMC", LR"(\\A &amp; B\)", LR"(\\A & B\)"},
        {L"MMC", L"Memory card", LR"(\\)"},
    };
    for (const auto& [type, stated, location] : cases) {
        EXPECT_EQ(locationOf(type, stated), location) << type << " " << stated;
    }

    const phone::Phone withCardFolder(phone::NamedPhone());
    m_files.Init(withCardFolder.SerialNumber(), kTelaAnyMedium);
    EXPECT_EQ(locationOf(L"MMC", L"Memory card"), LR"(\\Memory card\)");
    EXPECT_EQ(locationOf(L"DEV", L"Phone memory"), LR"(\\)");
}

TEST_F(XTELAFileSystemMemories, KeepsOnlyWhatIsUsableOfADocument) {
    const std::wstring huge = L"-9223372036854775807";
    const std::wstring unusable =
        Memory(L"MMC", L"", L"0", L"0") + Memory(L"MMC", L"", huge, huge) + L"<Memory/>";
    EXPECT_EQ(m_files.GetMemoryInfos(Document(unusable + Memory(L"DEV", L"") + L"<Broken></x>")),
              (Memories{{L"DEV", LR"(C:\)", 1000, 1024, 24}}));
    EXPECT_EQ(m_files.GetMemoryInfos(L"no XML"), Memories{});
    EXPECT_EQ(m_files.GetMemoryInfos(L"<a>" + Memory(L"DEV", L"") + L"</a>"), Memories{});
}

}  // namespace
