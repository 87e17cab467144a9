#include <msxml2.h>

#include <limits>

#include <gtest/gtest.h>

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "tests/support/Errors.h"
#include "tests/support/PhoneTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/host/InstalledHost.h"
#include "utility/XBstr.h"
#include "utility/XHandle.h"
#include "utility/XText.h"

namespace {

using phone::Function;
using Utils = CKFileSystemUtils;

constexpr std::int32_t kUndefinedError = 1006;
constexpr std::uint64_t kFileTimeUnitsPerSecond = 10'000'000;

TEST(KFileSystemUtils, TypesAFileByItsExtensionAndFilesATypeInAFolder) {
    const struct {
        const wchar_t* extension;
        const wchar_t* type;
        const wchar_t* folder;
    } cases[] = {
        {L".JPG", L"image/jpeg", L"Images"},
        {L".jpeg", L"image/jpeg", L"Images"},
        {L".Tiff", L"image/tiff", L"Images"},
        {L".png", L"image/png", L"Graphics"},
        {L".amr", L"audio/amr", L"Recordings"},
        {L".3gp", L"video/3gpp", L"Videos"},
        {L".wmv", L"video/x-ms-wmv", L"Videos"},
        {L".wma", L"audio/wma", L"Music"},
        {L".wav", L"audio/x-wav", L"Music"},
        {L".m4a", L"audio/mp4", L"Music"},
        {L".txt", L"text/plain", L"__Other__"},
        {L"jpg", L"application/octet-stream", L"__Other__"},
        {L"", L"application/octet-stream", L"__Other__"},
    };
    for (const auto& [extension, type, folder] : cases) {
        EXPECT_EQ(Utils::FileExtensionToMimeType(extension), type) << extension;
        EXPECT_EQ(Utils::MimeTypeToFolderType(type), folder) << type;
    }
    for (const wchar_t* playlist :
         {L"audio/mpegurl", L"<Abstract Audio Video Playlist>", L"", L"AUDIO/PLAYLIST"}) {
        EXPECT_EQ(Utils::MimeTypeToFolderType(playlist), L"Music") << playlist;
    }
    EXPECT_EQ(Utils::MimeTypeToFolderType(L"IMAGE/PNG"), L"Graphics");
}

// A drive phone with its file system open, and the host installed.
class KFileSystemUtilsOnPhone : public PhoneTest {
protected:
    static CXFSFileInfo File(const wchar_t* name, const wchar_t* type = L"") {
        CXFSFileInfo file;
        file.name = name;
        file.modified = 40000.5;
        file.byteSize = 7;
        file.contentType = type;
        return file;
    }

    // The PC file, written with this much time after the phone's copy.
    std::wstring PcFileNewerBy(std::uint64_t seconds, std::wstring_view name = L"a.jpg") const {
        std::wstring path = m_pc.Write(name, "abc");
        ULARGE_INTEGER time{.LowPart = phone::kDefaultTime.dwLowDateTime,
                            .HighPart = phone::kDefaultTime.dwHighDateTime};
        time.QuadPart += seconds * kFileTimeUnitsPerSecond;
        const FILETIME written{time.LowPart, time.HighPart};
        const UniqueHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
        return path;
    }

    // The option word of each copy from now on.
    std::shared_ptr<std::vector<DWORD>> RecordCopyOptions() const {
        auto options = std::make_shared<std::vector<DWORD>>();
        phone::Intercept(phone::Every(Function::TELACopyFile), [options](const phone::Call& call) {
            options->push_back(call.Argument<DWORD>(1));
            return std::optional<TelaResult>();
        });
        return options;
    }

    InstalledHost m_host;
    TempFolder m_pc;
    phone::Phone m_phone;
    const std::wstring m_serialNumber = m_phone.SerialNumber();
    CXTelaCore m_core;
    CKHostFactory m_factory;
};

TEST_F(KFileSystemUtilsOnPhone, MakesAnItemOfEachFileWhereverTheFolderLies) {
    const struct {
        const wchar_t* folder;
        const wchar_t* itemFolder;
    } cases[] = {
        {LR"(\\Memory card\Images)", LR"(\\Memory card\Images)"},
        {L"Images", LR"(\\Images)"},
        {LR"(C:\Data\Images)", LR"(C:\Data\Images)"},
        {LR"(\\C:\Data\Images)", LR"(C:\Data\Images)"},
    };
    for (const auto& [folder, itemFolder] : cases) {
        const CXFSFolderContent content{.name = folder,
                                        .files = {File(L"Beach.JPG"), File(L"a.gif", L"x/y")}};
        const CKItemList items = Utils::GetFilesFromFolder(content, m_factory);
        ASSERT_EQ(items.Count(), 2);

        const CKItem beach = items.At(0);
        const std::wstring path = std::wstring(itemFolder) + L"\\Beach.JPG";
        EXPECT_EQ(beach.Text(prop::Title), L"Beach");
        EXPECT_EQ(beach.Text(prop::ItemType), L"image/jpeg");
        EXPECT_EQ(beach.Int64(prop::Size), 7);
        EXPECT_EQ(beach.Text(prop::StorageFolderPath), itemFolder);
        EXPECT_EQ(beach.Text(prop::StoragePath), path);
        EXPECT_EQ(beach.Text(prop::RemoteID), ToLower(path));
        EXPECT_EQ(beach.Int64(prop::FileMissing), VARIANT_TRUE);
        // The phone's own type wins over the extension.
        EXPECT_EQ(items.At(1).Text(prop::ItemType), L"x/y");
    }
}

TEST_F(KFileSystemUtilsOnPhone, ListsAFolderTreeDepthFirst) {
    const CXFSFolderContent tree{
        .name = LR"(C:\a)",
        .files = {File(L"1.jpg")},
        .subfolders = {{.name = LR"(C:\a\b)",
                        .subfolders = {{.name = LR"(C:\a\b\c)", .files = {File(L"2.jpg")}}}},
                       {.name = LR"(C:\a\d)", .files = {File(L"3.jpg")}}}};
    std::vector<std::wstring> titles;
    for (const CKItem& item : Utils::LoadMetadata(tree, m_factory)) {
        titles.push_back(item.Text(prop::Title));
    }
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(Utils::LoadMetadata({.name = L"C:\\"}, m_factory).Count(), 0);
}

TEST_F(KFileSystemUtilsOnPhone, CopiesFromThePhoneIntoAFolderOrToAPath) {
    m_phone.AddFile(LR"(C:\Data\Images\a.jpg)", {.bytes = "abc"});
    const auto options = RecordCopyOptions();
    const std::wstring intoFolder = Utils::CopyFileFromPhone(m_core, LR"(C:\Data\Images\a.jpg)",
                                                             m_serialNumber, m_pc.Path(), nullptr);
    EXPECT_EQ(intoFolder, m_pc / L"a.jpg");
    const std::wstring toPath = m_pc / L"b.jpg";
    EXPECT_EQ(Utils::CopyFileFromPhone(m_core, LR"(C:\Data\Images\a.jpg)", m_serialNumber, toPath,
                                       nullptr),
              toPath);
    EXPECT_EQ(*options, (std::vector<DWORD>{0x22, 0x22}));
}

TEST_F(KFileSystemUtilsOnPhone, CopiesToThePhoneOnlyAFileThatIsNewerByMoreThanTheTolerance) {
    m_phone.AddFile(LR"(C:\Data\Images\a.jpg)");
    const auto options = RecordCopyOptions();
    const auto copy = [&](std::uint64_t newerBy, bool onlyNewer) {
        return Utils::CopyFileToPhone(m_core, PcFileNewerBy(newerBy), m_serialNumber,
                                      LR"(C:\Data\Images\)", onlyNewer, nullptr);
    };
    EXPECT_FALSE(copy(86, true));
    EXPECT_TRUE(copy(87, true));
    EXPECT_TRUE(copy(0, false));
    EXPECT_TRUE(Utils::CopyFileToPhone(m_core, PcFileNewerBy(0, L"b.jpg"), m_serialNumber,
                                       LR"(C:\Data\Images\)", true, nullptr));
    EXPECT_EQ(*options, (std::vector<DWORD>{0x14, 0x24, 0x14}));

    Utils::CopyFileToPhone(m_core, PcFileNewerBy(0), m_serialNumber, LR"(C:\Data\New\Deep\)",
                           nullptr);
    EXPECT_TRUE(m_phone.FindFile(LR"(C:\Data\New\Deep\a.jpg)"));
    EXPECT_EQ(options->back(), 0x24U);
}

TEST_F(KFileSystemUtilsOnPhone, TakesTheSinkAwayAfterAFailedCopy) {
    struct : IVOLAPINotify {
        TelaResult OnFSOperationState(DWORD, DWORD, DWORD, DWORD) override { return kTelaOk; }
        TelaResult OnFSNotification(DWORD) override { return kTelaOk; }
    } sink;
    phone::Fail(phone::Next(Function::TELACopyFile), kTelaConnectionLost);
    const CXException error = ErrorOf([&] {
        Utils::CopyFileToPhone(m_core, PcFileNewerBy(0), m_serialNumber, LR"(C:\Data\Images\)",
                               false, &sink);
    });
    EXPECT_TRUE(error.HasAttributeValue(L"TELAPI_errorcode", kTelaConnectionLost));
    EXPECT_EQ(phone::ListenerCount(), 0U);
}

// A capability document that lists these memories, each written as the phone writes it.
std::wstring CapabilityOf(std::initializer_list<std::wstring_view> memories) {
    std::wstring text = L"<Capability><General>";
    for (const std::wstring_view memory : memories) {
        text.append(L"<Memory>").append(memory).append(L"</Memory>");
    }
    return text + L"</General></Capability>";
}

TEST_F(KFileSystemUtilsOnPhone, SumsTheMemoriesOfThePhoneUpToTheLargestFigures) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();
    const struct {
        const wchar_t* memory;
        std::int64_t free;
        std::int64_t total;
    } cases[] = {
        {LR"(<MemType>DEV</MemType><Free>5000000000000000000</Free><Used>1</Used>)", kLargest,
         kLargest},
        {LR"(<MemType>DEV</MemType><Free>-5000000000000000000</Free><Used>6000000000000000000</Used>)",
         kSmallest, 2'000'000'000'000'000'000},
    };
    for (const auto& [memory, free, total] : cases) {
        const CKItem configuration = m_factory.NewItem();
        Utils::UpdateMemoryInfoFromDevice(m_core, m_serialNumber, configuration,
                                          CapabilityOf({memory, memory}));
        EXPECT_EQ(configuration.Int64(prop::config::FreeMemory), free) << memory;
        EXPECT_EQ(configuration.Int64(prop::config::TotalMemory), total) << memory;
    }
}

// Such a storage is published, but is no place for a file.
TEST_F(KFileSystemUtilsOnPhone, PlacesNoFolderOnAStorageWithoutALocation) {
    const CKItem configuration = m_factory.NewItem();
    Utils::UpdateMemoryInfoFromDevice(
        m_core, m_serialNumber, configuration,
        CapabilityOf(
            {L"<MemType>DEV2</MemType><Free>1</Free><Used>1</Used>",
             LR"(<MemType>MMC</MemType><Location>E:\</Location><Free>1</Free><Used>1</Used>)"}));
    ASSERT_EQ(configuration.List(prop::config::Storages).Count(), 2);

    const TargetPathMap paths = Utils::GetKCTargetPaths(m_core, m_serialNumber, configuration);
    EXPECT_EQ(paths.at(L"ImagesMMC"), LR"(e:\Images\)");
    for (const auto& [key, path] : paths) {
        EXPECT_FALSE(key.ends_with(L"DEV2")) << key << " " << path;
    }
}

TEST_F(KFileSystemUtilsOnPhone, LoadsTheCapabilityDocumentForXPathQueries) {
    const auto memories = [](const ComPtr<IXMLDOMDocument2>& document) {
        ComPtr<IXMLDOMNodeList> nodes;
        long count = -1;
        EXPECT_EQ(
            document->selectNodes(MakeBstr(L"/Capability/General/child::Memory").get(), &nodes),
            S_OK);
        EXPECT_EQ(nodes->get_length(&count), S_OK);
        return count;
    };
    const std::wstring given =
        LR"(<?xml version="1.0"?><!DOCTYPE Capability SYSTEM "obex.dtd">)"
        LR"(<Capability><General><Memory/><Memory/><Memory/></General></Capability>)";
    const ComPtr<IXMLDOMDocument2> document =
        Utils::GetCapabilityObject(m_core, m_serialNumber, given);
    _variant_t language;
    EXPECT_EQ(document->getProperty(MakeBstr(L"SelectionLanguage").get(), &language), S_OK);
    EXPECT_EQ(std::wstring(_bstr_t(language)), L"XPath");
    EXPECT_EQ(memories(document), 3);
    EXPECT_EQ(memories(Utils::GetCapabilityObject(m_core, m_serialNumber, L"")), 2);

    for (const wchar_t* unreadable : {L"<Capability><General>", L"no document"}) {
        EXPECT_EQ(CodesOf(ErrorOf(
                      [&] { Utils::GetCapabilityObject(m_core, m_serialNumber, unreadable); })),
                  Codes{kUndefinedError})
            << unreadable;
    }
}

}  // namespace
