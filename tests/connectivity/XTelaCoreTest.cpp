#include <atomic>
#include <future>

#include "connectivity/api/TelaStubs.h"
#include "tests/connectivity/FileSystemTest.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempFolder.h"
#include "tests/utility/ImportHook.h"

namespace {

using phone::Function;

// What reaches the event log, which takes warnings by default.
std::vector<std::wstring> g_events;

BOOL WINAPI RecordEvent(HANDLE /*source*/, WORD /*type*/, WORD /*category*/, DWORD /*id*/,
                        PSID /*user*/, WORD count, DWORD /*size*/, LPCWSTR* texts, void* /*data*/) {
    if (count == 1) g_events.emplace_back(texts[0]);
    return TRUE;
}

// A release that has reached a family lets no ordinary call in. Before, the phone finds no handle.
bool IsEveryFamilyReachedByARelease() {
    return TELAGetDevice(0, nullptr, nullptr) == kTelaNotInitialized &&
           TELASetCurrentFolder(0, nullptr) == kTelaNotInitialized &&
           MEDBeginOperation(0, kTelaNoOptions, nullptr) == kTelaNotInitialized;
}

class XTelaCore : public PhoneTest {
protected:
    void OpenEverything() {
        m_core.GetDeviceManager();
        m_core.GetFileSystem(m_serial, kTelaAnyMedium);
        m_core.GetContentAccess(m_serial, kTelaAnyMedium);
    }

    const std::wstring m_serial = L"Serial";
    phone::Phone m_phone{phone::DrivePhone(m_serial)};
    CXTelaCore m_core;
};

TEST_F(XTelaCore, OpensEachWrapperOnceAndAgainAfterUninitialize) {
    for (int round = 0; round < 2; ++round) {
        OpenEverything();
        EXPECT_EQ(phone::VersionOf(TelaFamily::GLUEAPI), 10);
        EXPECT_EQ(phone::VersionOf(TelaFamily::HUBAPI), 32);
        EXPECT_EQ(phone::VersionOf(TelaFamily::VOLAPI), 32);

        phone::ResetCounts();
        OpenEverything();
        EXPECT_EQ(phone::CallCount(), 0U);

        m_core.Uninitialize();
        EXPECT_EQ(phone::Audit(), std::vector<std::string>{});
    }
}

TEST_F(XTelaCore, SharesTheCommonFamilyWithOtherOwners) {
    CXTelaCore other;
    other.Initialize();
    m_core.Initialize();
    m_core.Uninitialize();
    m_core.Uninitialize();
    EXPECT_TRUE(phone::IsInitialized(TelaFamily::GLUEAPI));
}

TEST_F(XTelaCore, KeepsNoReferenceOfAnAttemptThatFailed) {
    for (const Function step :
         {Function::GLUEAPI_Initialize, Function::HUBAPI_Initialize, Function::TELAOpenDM,
          Function::VOLAPI_Initialize, Function::TELAOpenFS}) {
        SCOPED_TRACE(phone::NameOf(step));
        phone::Fail(phone::Next(step), kTelaInitFailed);
        EXPECT_EQ(TelaResultOf(ErrorOf([&] { OpenEverything(); })), kTelaInitFailed);

        // A reference that was left behind would keep its family initialised after this.
        OpenEverything();
        m_core.Uninitialize();
        EXPECT_EQ(phone::Audit(), std::vector<std::string>{});
    }
}

TEST_F(XTelaCore, ClosesEverythingAlthoughAWrapperFails) {
    ProgressListener listener;
    OpenEverything();
    m_core.GetFileSystem(m_serial, kTelaAnyMedium).StartListening(&listener);
    phone::Fail(phone::Next(Function::TELARegisterFSNotifyIF), kTelaUnknownError);
    {
        const ImportHook hook(ReportEventW, RecordEvent);
        m_core.Uninitialize();
    }
    EXPECT_EQ(phone::Audit(), std::vector<std::string>{});

    // The error's text alone, without a line that says where it was caught.
    ASSERT_EQ(g_events.size(), 1U);
    EXPECT_NE(g_events[0].find(L"CXTELAFileSystem::StopListening"), std::wstring::npos);
    EXPECT_EQ(g_events[0].find(L"Exception caught in"), std::wstring::npos) << g_events[0];
}

TEST_F(XTelaCore, ClearsTheFileSystemOfTheNamedPhoneOrOfAny) {
    const struct {
        const wchar_t* serial;
        bool staysOpen;
    } cases[] = {{L"Serial", false}, {L"SERIAL", true}, {L"", false}};
    for (const auto& [serial, staysOpen] : cases) {
        const CXTELAFileSystem& files = m_core.GetFileSystem(m_serial, kTelaAnyMedium);
        m_core.ClearFileSystem(serial);
        EXPECT_EQ(files.IsOpen(), staysOpen) << serial;
    }
}

TEST_F(XTelaCore, ReopensTheFileSystemWithoutEndingItsFamily) {
    m_core.GetFileSystem(m_serial, kTelaAnyMedium);
    phone::ResetCounts();
    const CXTELAFileSystem& files = m_core.ReopenFileSystem(m_serial, kTelaAnyMedium);
    EXPECT_TRUE(files.IsOpen());
    EXPECT_EQ(phone::CallCount(Function::TELACloseFS), 1U);
    EXPECT_EQ(phone::CallCount(Function::TELAOpenFS), 1U);
    EXPECT_EQ(phone::CallCount(Function::VOLAPI_Terminate), 0U);
    EXPECT_EQ(phone::CallCount(Function::VOLAPI_Initialize), 0U);

    m_core.Uninitialize();
    EXPECT_FALSE(phone::IsInitialized(TelaFamily::VOLAPI));
}

TEST_F(XTelaCore, OpensTheFileSystemOnceForThreadsThatAskTogether) {
    for (int round = 0; round < 20; ++round) {
        const auto open = [&] { m_core.GetFileSystem(m_serial, kTelaAnyMedium); };
        phone::ResetCounts();
        auto other = std::async(std::launch::async, open);
        open();
        other.get();
        ASSERT_EQ(phone::CallCount(Function::TELAOpenFS), 1U);
        m_core.Uninitialize();
    }
}

TEST_F(XTelaCore, FinishesACopyBeforeAReleaseAndWorksAgainAfterTheReload) {
    const phone::Bytes bytes = phone::Bytes::Generated(300'000);
    m_phone.AddFile(LR"(C:\a.bin)", {bytes});
    const TempFolder pc;
    const auto fetch = [&](CXTelaCore& core) {
        core.GetFileSystem(m_serial, kTelaAnyMedium)
            .CopyFileW(kTelaCopyFromPhone | kTelaCopyAlways, L"a.bin", LR"(C:\)", pc.Path());
        EXPECT_TRUE(BytesOf(pc / L"a.bin") == bytes.All());
        std::filesystem::remove(pc / L"a.bin");
    };
    phone::During(phone::AfterBlock(2), [] {
        phone::RequestRelease();
        EXPECT_TRUE(phone::WaitUntilTerminated(TelaFamily::GLUEAPI));
        EXPECT_TRUE(phone::IsInitialized(TelaFamily::VOLAPI));
    });
    fetch(m_core);
    ASSERT_TRUE(phone::WaitUntilTerminated(TelaFamily::VOLAPI));
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { fetch(m_core); })), kTelaNotInitialized);

    phone::RequestReload();
    ASSERT_TRUE(phone::WaitUntilInitialized(TelaFamily::VOLAPI));
    CXTelaCore newcomer;
    fetch(newcomer);
    fetch(m_core);
}

// A module that numbers its handles afresh gives the newcomer the numbers of the old handles,
// which the owner then must not close.
TEST_F(XTelaCore, OpensEveryWrapperAgainAfterAReloadAndListensAgain) {
    struct : IHUBAPIDeviceNotify {
        void OnDeviceListUpdated() override {}
        void OnDeviceAdded(const wchar_t*, DWORD) override { ++heard; }
        void OnDeviceRemoved(const wchar_t*, DWORD) override { ++heard; }
        void OnDeviceUpdated(DWORD, DWORD) override {}
        std::atomic<int> heard = 0;
    } listener;
    phone::NumberHandlesAfresh();
    OpenEverything();
    m_core.GetDeviceManager().StartListening(&listener);
    ASSERT_TRUE(phone::Release());
    ASSERT_TRUE(phone::Reload());

    CXTelaCore newcomer;
    newcomer.GetDeviceManager();
    newcomer.GetFileSystem(m_serial, kTelaAnyMedium);
    newcomer.GetContentAccess(m_serial, kTelaAnyMedium);
    phone::ResetCounts();
    OpenEverything();
    for (const Function open : {Function::TELAOpenDM, Function::TELAOpenFS, Function::MEDOpen}) {
        EXPECT_EQ(phone::CallCount(open), 1U) << phone::NameOf(open);
    }
    EXPECT_EQ(phone::CallCount(Function::TELARegisterDMNotifyIF), 1U);
    m_phone.Unplug();
    ASSERT_TRUE(phone::WaitForNotifications());
    EXPECT_EQ(listener.heard, 1);

    m_core.Uninitialize();
    newcomer.Uninitialize();
    EXPECT_EQ(phone::Audit(), std::vector<std::string>{});
}

TEST_F(XTelaCore, FreesWhatACallHandedOutBeforeAReleaseTakesItAway) {
    m_phone.AddFile(LR"(C:\a.jpg)", {.metadata = phone::Image{}});
    m_phone.AddPlaylist({.name = L"Old"});
    const auto files = [&]() -> auto& { return m_core.GetFileSystem(m_serial, kTelaAnyMedium); };
    const auto content = [&]() -> auto& {
        return m_core.GetContentAccess(m_serial, kTelaAnyMedium);
    };
    const auto readContent = [&] {
        CXCAFileInfoList records;
        std::int64_t position = 0;
        content().GetMetaData(records, position);
    };
    const auto writePlaylist = [&] {
        CXCAPlaylist playlist;
        playlist.name = L"New";
        std::wstring id;
        content().WritePlaylist(playlist, id, false);
    };
    const struct {
        Function handsOut;
        Function frees;
        std::function<void()> action;
    } cases[] = {
        {Function::TELAGetDevices, Function::TELAFreeDeviceStructure,
         [&] { m_core.GetDeviceManager().GetConnectedDevices(); }},
        {Function::TELAGetFolderInfo, Function::TELAFreeFolderContentStructure,
         [&] { files().GetFolderContent(LR"(C:\)", true, nullptr); }},
        {Function::TELAGetFileMetadata, Function::TELAFreeFileMetadataStructure,
         [&] { files().GetImageAudioVideoMetaData(LR"(C:\a.jpg)"); }},
        {Function::MEDGetFolderInfo2, Function::MEDFreeFolderInfoStructure, readContent},
        {Function::MEDGetIDList, Function::MEDFreeIdListStructure, readContent},
        {Function::MEDReadItem, Function::MEDFreeItemData, readContent},
        {Function::MEDChangeLogReadNext, Function::MEDFreeChangeLogItem, readContent},
        {Function::MEDCommitOperations, Function::MEDFreeIdListStructure, writePlaylist},
    };
    for (const auto& [handsOut, frees, action] : cases) {
        phone::Amend(phone::Next(handsOut), [](const phone::Call&) {
            phone::RequestRelease();
            EXPECT_TRUE(phone::WaitUntilTerminated(TelaFamily::GLUEAPI));
            EXPECT_TRUE(Eventually(IsEveryFamilyReachedByARelease));
        });
        phone::ResetCounts();
        try {
            action();
        } catch (const CXException& error) {
            EXPECT_EQ(TelaResultOf(error), kTelaNotInitialized);  // of a later call
        }
        EXPECT_GT(phone::CallCount(handsOut), 0U) << phone::NameOf(handsOut);
        EXPECT_EQ(phone::CallCount(frees), phone::CallCount(handsOut)) << phone::NameOf(handsOut);
        m_core.Uninitialize();
    }
}

}  // namespace
