#include <future>

#include "tests/connectivity/FileSystemTest.h"
#include "tests/connectivity/UndatedTimes.h"
#include "tests/support/TempFolder.h"
#include "utility/XTime.h"

namespace {

using phone::Function;
using Functions = std::vector<Function>;
using Texts = std::vector<std::wstring>;
using XTELAFileSystem = FileSystemTest;

constexpr DWORD kFetch = kTelaCopyFromPhone | kTelaCopyAlways;
constexpr DWORD kSend = kTelaCopyToPhone | kTelaCopyAlways;

TEST_F(XTELAFileSystem, PutsPathsIntoTheDeviceForm) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {LR"(C:\Data\Images\)", LR"(\\C:\Data\Images)"},
        {L"c:", LR"(\\c:)"},
        {LR"(\\Memory card\)", LR"(\\Memory card\)"},
        {LR"(Images\Sub\)", LR"(Images\Sub)"},
        {LR"(\)", L""},
        {L"C", L"C"},
    };
    for (const auto& [path, deviceForm] : cases) {
        EXPECT_EQ(CXTELAFileSystem::GetT70Path(path), deviceForm) << path;
    }
}

TEST_F(XTELAFileSystem, ReopensForAnotherPhoneButNotForAnotherMedium) {
    phone::Description description = phone::DrivePhone(L"other");
    description.connections = {{0x10}};
    const phone::Phone other(description);
    const phone::Recording recording;
    phone::Intercept(phone::Next(Function::TELAOpenFS), [](const phone::Call& call) {
        EXPECT_EQ(*call.Argument<TelaMedium*>(1), 0x10U);
        return std::nullopt;
    });

    m_files.Init(m_phone.SerialNumber(), 0x02);
    m_files.Init(L"other", 0x10);
    EXPECT_EQ(m_files.GetSerialNumber(), L"other");
    EXPECT_EQ(recording.Functions(),
              (Functions{Function::TELACloseFS, Function::VOLAPI_Terminate,
                         Function::VOLAPI_Initialize, Function::TELAOpenFS}));
}

TEST_F(XTELAFileSystem, ClosesAlsoWhenItsListenerCannotBeUnregistered) {
    ProgressListener listener;
    m_files.StartListening(&listener);
    phone::Fail(phone::Every(Function::TELARegisterFSNotifyIF), kTelaUnknownError);
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_files.Clear(); })), kTelaUnknownError);
    EXPECT_FALSE(m_files.IsOpen());
    EXPECT_FALSE(phone::IsInitialized(TelaFamily::VOLAPI));

    // The listener went with the handle.
    m_files.Init(m_phone.SerialNumber(), kTelaAnyMedium);
    EXPECT_NO_THROW(m_files.Clear());
}

TEST_F(XTELAFileSystem, CopiesAFileBothWaysAndDeletesIt) {
    const std::string bytes = phone::Bytes::Generated(200'001).All();
    const TempFolder source;
    const TempFolder target;
    source.Write(L"a.bin", bytes);

    ProgressListener listener;
    m_files.StartListening(&listener);
    m_files.CopyFileW(kSend, L"a.bin", source.Path(), LR"(E:\Music\)");
    m_files.StopListening();
    EXPECT_TRUE(m_phone.BytesOf(LR"(E:\Music\a.bin)") == bytes);
    EXPECT_EQ(listener.bytesDone, bytes.size());
    EXPECT_EQ(phone::ListenerCount(), 0U);

    m_files.CopyFileW(kFetch, L"a.bin", LR"(E:\Music\)", target.Path());
    EXPECT_TRUE(BytesOf(target / L"a.bin") == bytes);

    m_files.DeleteFileW(L"a.bin", LR"(E:\Music\)");
    EXPECT_EQ(m_phone.Files(), Texts{});
}

TEST_F(XTELAFileSystem, ConvertsOnlyThePhoneFoldersOfACopy) {
    Texts folders;
    phone::Intercept(phone::Every(Function::TELACopyFile), [&](const phone::Call& call) {
        folders = {call.Argument<const wchar_t*>(3), call.Argument<const wchar_t*>(4)};
        return kTelaOk;
    });
    const std::pair<DWORD, Texts> cases[] = {
        {0x22, {LR"(\\C:)", LR"(E:\)"}},
        {0x14, {LR"(C:\)", LR"(\\E:)"}},
        {0x08, {LR"(\\C:)", LR"(\\E:)"}},
    };
    for (const auto& [options, expected] : cases) {
        m_files.CopyFileW(options, L"a", LR"(C:\)", LR"(E:\)");
        EXPECT_EQ(folders, expected);
    }
}

TEST_F(XTELAFileSystem, CancelsACopyFromAnotherThread) {
    m_phone.AddFile(LR"(C:\a.bin)", {phone::Bytes::Generated(1'000'000)});
    const TempFolder pc;
    phone::During(phone::AfterBlock(2),
                  [&] { std::async(std::launch::async, [&] { m_files.Cancel(); }).get(); });
    EXPECT_EQ(
        TelaResultOf(ErrorOf([&] { m_files.CopyFileW(kFetch, L"a.bin", LR"(C:\)", pc.Path()); })),
        kTelaCancelled);

    EXPECT_NO_THROW(m_files.Cancel());  // Nothing is running.
    phone::Fail(phone::Next(Function::TELACancel), kTelaUnknownError);
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_files.Cancel(); })), kTelaUnknownError);
}

TEST_F(XTELAFileSystem, NamesItsArgumentsInAnError) {
    const std::wstring folder = LR"(C:\None\)";
    const struct {
        std::function<void()> action;
        std::map<std::wstring, std::wstring> parameters;
    } cases[] = {
        {[&] { m_files.SetCurrentFolder(folder); }, {{L"Path", folder}}},
        {[&] { m_files.CreateFolder(L"a", folder); },
         {{L"TargetPath", folder}, {L"FolderName", L"a"}}},
        {[&] { m_files.DeleteFileW(L"a", folder); }, {{L"TargetPath", folder}}},
        {[&] { m_files.CopyFileW(kFetch, L"a", folder, L"T:"); },
         {{L"File", L"a"}, {L"SourcePath", folder}, {L"TargetPath", L"T:"}}},
    };
    for (const auto& [action, parameters] : cases) {
        const CXException error = ErrorOf(action);
        EXPECT_NE(TelaResultOf(error), kTelaOk);
        for (const auto& [name, value] : parameters) EXPECT_EQ(error.GetAttribute(name), value);
    }
}

TEST_F(XTELAFileSystem, GivesAFilesTimeOrSaysThatItIsNotThere) {
    m_phone.AddFile(LR"(C:\Data\a.jpg)");
    const auto check = [&] { return m_files.CheckFileTime(L"a.jpg", LR"(C:\Data\)"); };
    EXPECT_NEAR(check().value_or(0.0), 40505.5, CXTime::kMillisecond);

    for (const TelaResult absent : {kTelaFileNotFound, kTelaFolderInvalid, kTelaFolderNotFound}) {
        phone::Fail(phone::Next(Function::TELAGetFileInfo), absent);
        EXPECT_EQ(check(), std::nullopt);
    }
    phone::Fail(phone::Next(Function::TELAGetFileInfo), kTelaFileDenied);
    EXPECT_EQ(TelaResultOf(ErrorOf(check)), kTelaFileDenied);
}

TEST_F(XTELAFileSystem, GivesNoTimeForAFileWhoseTimeHasNoOleDate) {
    for (const FILETIME& time : kTimesWithoutDate) {
        m_phone.AddFile(LR"(C:\Data\a.jpg)", {.modified = time});
        EXPECT_EQ(m_files.CheckFileTime(L"a.jpg", LR"(C:\Data\)"), std::nullopt)
            << std::hex << time.dwHighDateTime;
    }
    m_phone.AddFile(LR"(C:\Data\a.jpg)", {.modified = kLastDatedTime});
    EXPECT_GT(m_files.CheckFileTime(L"a.jpg", LR"(C:\Data\)").value_or(0.0), 2958465.0);
}

TEST_F(XTELAFileSystem, TestsAFolderWithoutLeavingTheCurrentOne) {
    m_files.SetCurrentFolder(LR"(E:\Music\)");
    const std::wstring current = m_files.GetCurrentFolder();
    EXPECT_TRUE(current.starts_with(LR"(\\E:\Music)"));

    EXPECT_TRUE(m_files.FolderExists(LR"(C:\Data\Images\)"));
    EXPECT_FALSE(m_files.FolderExists(LR"(C:\Data\None\)"));
    EXPECT_EQ(m_files.GetCurrentFolder(), current);

    m_phone.Unplug();
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_files.FolderExists(LR"(C:\)"); })), kTelaConnectionLost);
}

TEST_F(XTELAFileSystem, BuildsOnlyTheMissingFoldersOfAPath) {
    const phone::Phone named(phone::NamedPhone());
    const struct {
        const phone::Phone& phone;
        const wchar_t* path;
        size_t created;
        bool exists;
    } cases[] = {
        {m_phone, LR"(C:\Data\A\B\)", 2, true},     {m_phone, LR"(C:\Data\A\)", 0, true},
        {named, LR"(\\Memory card\A\B\)", 2, true}, {named, LR"(\\Memory card\A\B\C)", 1, true},
        {named, LR"(\\Other card\)", 0, false},
    };
    for (const auto& test : cases) {
        m_files.Init(test.phone.SerialNumber(), kTelaAnyMedium);
        phone::ResetCounts();
        m_files.BuildDirectory(test.path);
        EXPECT_EQ(phone::CallCount(Function::TELACreateFolder), test.created) << test.path;
        EXPECT_EQ(test.phone.HasFolder(test.path), test.exists) << test.path;
    }
}

}  // namespace
