#include <atomic>
#include <functional>
#include <future>

#include "connectivity/XTELADeviceManager.h"
#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "tests/support/Errors.h"
#include "tests/support/Eventually.h"
#include "tests/support/PhoneTest.h"
#include "tests/utility/ImportHook.h"

namespace {

using phone::Function;
using Texts = std::vector<std::wstring>;

// Runs the step on the thread of this test, once it has let go of a slim lock that many times.
struct SLockStep {
    DWORD thread = GetCurrentThreadId();
    int releasesLeft;
    std::function<void()> step;
};
std::atomic<SLockStep*> g_lockStep = nullptr;

// The imported function: its name here gives the address of this program's own jump to it.
auto* const g_releaseLock = FindTelaExport<decltype(ReleaseSRWLockExclusive)>(
    GetModuleHandleW(L"kernel32.dll"), "ReleaseSRWLockExclusive");

void WINAPI ReleaseAndStep(SRWLOCK* lock) {
    g_releaseLock(lock);
    SLockStep* const lockStep = g_lockStep;
    if (lockStep && lockStep->thread == GetCurrentThreadId() && --lockStep->releasesLeft == 0) {
        lockStep->step();
    }
}

bool AdmitsOrdinaryCalls() {
    return TELAGetDevice(0, nullptr, nullptr) != kTelaNotInitialized;
}

class DeviceListener final : public IHUBAPIDeviceNotify {
public:
    void OnDeviceListUpdated() override {}
    void OnDeviceAdded(const wchar_t* serial, DWORD) override {
        heard.push_back(L"+" + std::wstring(serial));
    }
    void OnDeviceRemoved(const wchar_t* serial, DWORD) override {
        heard.push_back(L"-" + std::wstring(serial));
    }
    void OnDeviceUpdated(DWORD, DWORD) override {}

    Texts heard;
};

class XTELADeviceManager : public PhoneTest {
protected:
    XTELADeviceManager() { m_manager.Init(); }

    DeviceListener m_listener;
    CXTELADeviceManager m_manager{nullptr};
};

TEST_F(XTELADeviceManager, ListsThePhonesWithWhatIsKnownOfEach) {
    EXPECT_TRUE(m_manager.GetConnectedDevices().empty());

    const phone::Phone described({.serialNumber = L"1",
                                  .name = L"Mine",
                                  .productCode = L"RM-1",
                                  .manufacturer = L"Maker",
                                  .connections = {{0x04, kTelaConnectionUnusable}, {0x10, 1}},
                                  .info = phone::DeviceInfo{7, L"Model", L"V 1.0"}});
    const phone::Phone bare({.serialNumber = L"2", .connections = {{0x02, 0x09}}});

    const std::vector<CXTELADevice> devices = m_manager.GetConnectedDevices();
    ASSERT_EQ(devices.size(), 2U);
    for (const CXTELADevice& d : {devices[0], m_manager.GetDevice(L"1")}) {
        EXPECT_EQ((Texts{d.serialNumber, d.name, d.productCode, d.manufacturer, d.model,
                         d.softwareVersion}),
                  (Texts{L"1", L"Mine", L"RM-1", L"Maker", L"Model", L"V 1.0"}));
        EXPECT_EQ(d.deviceType, 7);
        ASSERT_EQ(d.connections.size(), 2U);
        EXPECT_EQ(d.connections[1].medium, 0x10U);
        EXPECT_TRUE(d.HasUsableConnection());
    }
    for (const CXTELADevice& d : {devices[1], m_manager.GetDevice(L"2")}) {
        EXPECT_EQ((Texts{d.serialNumber, d.name, d.model}), (Texts{L"2", L"", L""}));
        EXPECT_FALSE(d.HasUsableConnection());
    }
}

TEST_F(XTELADeviceManager, ReadsNoMoreRecordsThanItMadeRoomFor) {
    std::vector<std::unique_ptr<phone::Phone>> phones(128);
    for (size_t i = 0; i < phones.size(); ++i) {
        phones[i] = std::make_unique<phone::Phone>(phone::DrivePhone(std::to_wstring(i)));
    }
    phone::Amend(phone::Next(Function::TELAGetDevices),
                 [](const phone::Call& call) { *call.Argument<DWORD*>(1) = 200; });
    EXPECT_EQ(m_manager.GetConnectedDevices().size(), 128U);
}

TEST_F(XTELADeviceManager, RaisesWhatTheApiRefuses) {
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_manager.GetDevice(L"unknown"); })),
              kTelaDeviceNotConnected);

    phone::Fail(phone::Next(Function::TELAGetDevices), kTelaTimeout);
    const CXException error = ErrorOf([&] { m_manager.GetConnectedDevices(); });
    EXPECT_EQ(TelaResultOf(error), kTelaTimeout);
    EXPECT_EQ(error.GetAttribute(L"sourcefunction"), L"CXTELADeviceManager::GetConnectedDevices");
}

TEST_F(XTELADeviceManager, ReportsTheMediaFoldersThatThePhoneAnswersFor) {
    phone::Description description = phone::DrivePhone(L"1");
    description.mediaFolders = {{L"Tones", LR"(C:\Tones\)", L"DEV"},
                                {L"Music", LR"(E:\Music\)", L"MMC"}};
    const phone::Phone phone(description);
    EXPECT_EQ(m_manager.GetFolderAndStorageInfo(L"1"),
              (std::vector<SMediaFolder>{{L"Music", LR"(E:\Music\)", L"MMC"},
                                         {L"Tones", LR"(C:\Tones\)", L"DEV"}}));

    phone::Amend(phone::Next(Function::TELAGetDeviceInfo), [](const phone::Call& call) {
        TELA_REQUEST_ENTRY* entries = (*call.Argument<TELA_REQUEST**>(3))->entries;
        entries[0].answer = entries[1].answer = nullptr;
        entries[1].status = kTelaUnknownError;
    });
    EXPECT_EQ(m_manager.GetFolderAndStorageInfo(L"1").at(0), (SMediaFolder{L"Music", L"", L""}));

    phone::Fail(phone::Next(Function::TELAGetDeviceInfo), kTelaTimeout);
    EXPECT_TRUE(m_manager.GetFolderAndStorageInfo(L"1").empty());
}

TEST_F(XTELADeviceManager, TellsItsOneListenerOfArrivalsAndRemovals) {
    DeviceListener replaced;
    m_manager.StartListening(&replaced);
    m_manager.StartListening(&m_listener);
    phone::Phone phone(phone::DrivePhone(L"1"));
    phone.Unplug();
    ASSERT_TRUE(phone::WaitForNotifications());

    m_manager.StopListening();
    phone.Plug();
    ASSERT_TRUE(phone::WaitForNotifications());
    EXPECT_EQ(m_listener.heard, (Texts{L"+1", L"-1"}));
    EXPECT_EQ(replaced.heard, Texts{});
}

TEST_F(XTELADeviceManager, ClosesAlsoWhenItsListenerCannotBeUnregistered) {
    m_manager.StartListening(&m_listener);
    phone::Fail(phone::Every(Function::TELARegisterDMNotifyIF), kTelaUnknownError);
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_manager.StopListening(); })), kTelaUnknownError);
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_manager.Clear(); })), kTelaUnknownError);
    EXPECT_FALSE(m_manager.IsOpen());
    EXPECT_FALSE(phone::IsInitialized(TelaFamily::HUBAPI));

    // The listener went with the handle.
    m_manager.Init();
    EXPECT_NO_THROW(m_manager.Clear());
}

// A call that finds the family held by a release that waits is refused at the wrapper's pin. Should
// the module be loaded again before the open's own stub pins it, the handle would belong to a load
// that the wrapper never noted: it would read as closed, and be left open for good.
TEST_F(XTELADeviceManager, RefusesToOpenWhenItsPinFindsNoModule) {
    CXTELADeviceManager other(nullptr);
    other.Init();
    phone::Hold hold(phone::Next(Function::TELAGetDevices));
    auto inside = std::async(std::launch::async, [&] { other.GetConnectedDevices(); });
    ASSERT_TRUE(hold.WaitUntilHeld());
    phone::RequestRelease();
    ASSERT_TRUE(Eventually([] { return !AdmitsOrdinaryCalls(); }));

    // The binding lets go of its lock as the family's reference is taken, then as the pin is.
    SLockStep lockStep{.releasesLeft = 2, .step = [&] {
                           hold.Release();
                           EXPECT_TRUE(phone::WaitUntilTerminated(TelaFamily::HUBAPI));
                           EXPECT_TRUE(phone::Reload());
                           EXPECT_TRUE(Eventually(AdmitsOrdinaryCalls));
                       }};
    CXTELADeviceManager manager(nullptr);
    CXException error;
    {
        const ImportHook hook(g_releaseLock, ReleaseAndStep);
        g_lockStep = &lockStep;
        error = ErrorOf([&] { manager.Init(); });
        g_lockStep = nullptr;
    }
    hold.Release();
    inside.get();
    EXPECT_EQ(TelaResultOf(error), kTelaNotInitialized);
}

// A release takes the listener away with the handle. The API may refuse the first open or
// registration after the reload; the device manager then stays closed, and the next Init
// registers the listener again on the new handle, which alone it may be taken off.
class XTELADeviceManagerAfterAReload : public XTELADeviceManager,
                                       public testing::WithParamInterface<Function> {};

TEST_P(XTELADeviceManagerAfterAReload, ListensAgainFromTheInitAfterOneThatWasRefused) {
    phone::Phone phone(phone::DrivePhone(L"1"));
    m_manager.StartListening(&m_listener);
    ASSERT_TRUE(phone::Release());
    ASSERT_TRUE(phone::Reload());

    phone::Fail(phone::Next(GetParam()), kTelaConnectionLost);
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { m_manager.Init(); })), kTelaConnectionLost);
    EXPECT_FALSE(m_manager.IsOpen());
    m_manager.Init();
    phone.Unplug();
    ASSERT_TRUE(phone::WaitForNotifications());
    EXPECT_EQ(m_listener.heard, Texts{L"-1"});
}

INSTANTIATE_TEST_SUITE_P(, XTELADeviceManagerAfterAReload,
                         testing::Values(Function::TELAOpenDM, Function::TELARegisterDMNotifyIF),
                         testing::PrintToStringParamName());

}  // namespace
