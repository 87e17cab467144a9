#include <array>
#include <atomic>
#include <future>

#include "tests/connectivity/api/BindingTest.h"
#include "tests/utility/ImportHook.h"

namespace {

using namespace std::string_view_literals;

// Set when a thread of this program begins to wait for a state of the binding to change.
std::atomic<const Signal*> g_waitBegun = nullptr;

BOOL WINAPI NoteWait(CONDITION_VARIABLE* condition, SRWLOCK* lock, DWORD timeoutMs, ULONG flags) {
    static auto* const wait = FindTelaExport<decltype(SleepConditionVariableSRW)>(
        GetModuleHandleW(L"kernel32.dll"), "SleepConditionVariableSRW");
    if (const Signal* const waitBegun = g_waitBegun.load()) waitBegun->Set();
    return wait(condition, lock, timeoutMs, flags);
}

// While it lives, holds each watcher that begins to watch on a thread other than the test's own
// until the gate opens.
class HeldStart {
public:
    HeldStart() { s_current = this; }
    ~HeldStart() { s_current = nullptr; }

    HeldStart(const HeldStart&) = delete;
    HeldStart& operator=(const HeldStart&) = delete;

    Gate gate;

private:
    static HANDLE WINAPI Open(DWORD access, BOOL inherit, const wchar_t* name) {
        static auto* const open =
            FindTelaExport<decltype(OpenEventW)>(GetModuleHandleW(L"kernel32.dll"), "OpenEventW");
        const HeldStart* const held = s_current.load();
        if (held && GetCurrentThreadId() != held->m_testThread && name &&
            std::wstring_view(name) == kReleaseRequest) {
            held->gate.reached.Set();
            static_cast<void>(held->gate.opened.Wait());
        }
        return open(access, inherit, name);
    }

    static inline std::atomic<const HeldStart*> s_current = nullptr;
    const DWORD m_testThread = GetCurrentThreadId();
    const ImportHook<decltype(OpenEventW)> m_hook{OpenEventW, Open};
};

auto* RealWaitForMultipleObjects() {
    static auto* const wait = FindTelaExport<decltype(WaitForMultipleObjects)>(
        GetModuleHandleW(L"kernel32.dll"), "WaitForMultipleObjects");
    return wait;
}

// The next wake of a watcher is held there; the watcher's next wait after that is told.
std::atomic<const Gate*> g_heldWake = nullptr;
std::atomic<const Signal*> g_nextWait = nullptr;

DWORD WINAPI HoldWake(DWORD count, const HANDLE* handles, BOOL all, DWORD timeoutMs) {
    if (const Signal* const waits = g_nextWait.exchange(nullptr)) waits->Set();
    const DWORD wake = RealWaitForMultipleObjects()(count, handles, all, timeoutMs);
    if (const Gate* const gate = g_heldWake.exchange(nullptr)) {
        gate->reached.Set();
        static_cast<void>(gate->opened.Wait());
    }
    return wake;
}

// The next wait of a watcher fails at once.
std::atomic<const Signal*> g_failedWait = nullptr;

DWORD WINAPI FailWait(DWORD count, const HANDLE* handles, BOOL all, DWORD timeoutMs) {
    if (const Signal* const failed = g_failedWait.exchange(nullptr)) {
        failed->Set();
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return RealWaitForMultipleObjects()(count, handles, all, timeoutMs);
}

// Waits for either: 0 for the first, 1 for the second alone, 2 when neither was set in time.
DWORD AwaitEither(const Signal& first, const Signal& second) {
    const HANDLE either[] = {first.Handle(), second.Handle()};
    return WaitForMultipleObjects(std::size(either), either, FALSE, kDeadlineMs) - WAIT_OBJECT_0;
}

class TelaWatcher : public BindingTest {
protected:
    // Waits for the end of a reload that has begun, as every initialisation does.
    static void AwaitEndOfReload() {
        EXPECT_EQ(VOLAPI_Initialize(99, nullptr), kTelaOk);
        VOLAPI_Terminate(0);
    }

    // Takes HUBAPI through a release and a reload; by then VOLAPI has been asked the same.
    void RequestReleaseThenReload() {
        Request(kReleaseRequest);
        ASSERT_TRUE(Await("HUBAPI_Terminate(0)"));
        Request(kReloadRequest);
        ASSERT_TRUE(Await("HUBAPI_Initialize(8)"));
    }

    Events TakeEventsOtherThanOfHUBAPI() {
        Events events = TakeEvents();
        std::erase_if(events, [](const std::string& event) {
            return event.starts_with("HUBAPI") || event == "unloaded";
        });
        return events;
    }

    void BindBothFamilies() {
        ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
        ASSERT_EQ(HUBAPI_Initialize(8, nullptr), kTelaOk);
        TakeEvents();
    }
};

TEST_F(TelaWatcher, ReleasesOnRequestAndReloadsWithTheSavedVersion) {
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    Request(kReleaseRequest);
    ASSERT_TRUE(Await("unloaded"));
    EXPECT_EQ(TELACancel(1), kTelaNotInitialized);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(32)", "VOLAPI_Terminate(0)", "unloaded"}));

    Request(kReloadRequest);
    ASSERT_TRUE(Await("VOLAPI_Initialize(32)"));
    AwaitEndOfReload();
    EXPECT_EQ(TELACancel(1), kTelaOk);
    EXPECT_EQ(VOLAPI_Terminate(4), kTelaOk);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(32)", "TELACancel(1)", "VOLAPI_Terminate(4)",
                                    "unloaded"}));
}

TEST_F(TelaWatcher, CountsTheLoadsOfTheReleasedFamilyOnly) {
    BindBothFamilies();
    const unsigned loads = GetTelaLoadCount(TelaFamily::VOLAPI);
    const unsigned otherLoads = GetTelaLoadCount(TelaFamily::GLUEAPI);
    EXPECT_EQ(CTelaModulePin(TelaFamily::VOLAPI).Load(), loads);

    Request(kReleaseRequest);
    ASSERT_TRUE(Await("VOLAPI_Terminate(0)"));
    Request(kReloadRequest);
    ASSERT_TRUE(Await("VOLAPI_Initialize(32)"));
    AwaitEndOfReload();
    EXPECT_EQ(GetTelaLoadCount(TelaFamily::VOLAPI), loads + 1);
    EXPECT_EQ(CTelaModulePin(TelaFamily::VOLAPI).Load(), loads + 1);
    EXPECT_EQ(GetTelaLoadCount(TelaFamily::GLUEAPI), otherLoads);
}

TEST_F(TelaWatcher, BindsAReleasedFamilyAfreshForANewUser) {
    for (int version = 1; version <= 3; ++version) {
        ASSERT_EQ(VOLAPI_Initialize(version, nullptr), kTelaOk);
        EXPECT_EQ(TakeEvents(), Events{"VOLAPI_Initialize(" + std::to_string(version) + ")"});
        Request(kReleaseRequest);
        ASSERT_TRUE(Await("unloaded"));
        TakeEvents();
    }
}

TEST_F(TelaWatcher, HearsARequestThatFollowsTheInitialisationAtOnce) {
    for (int round = 0; round < 100; ++round) {
        BindBothFamilies();
        Request(kReleaseRequest);
        ASSERT_TRUE(Await("VOLAPI_Terminate(0)") && Await("HUBAPI_Terminate(0)")) << round;
        VOLAPI_Terminate(1);
        HUBAPI_Terminate(1);
    }
}

TEST_F(TelaWatcher, DiscardsARequestFromBeforeItsTime) {
    const UniqueHandle request(CreateEventW(nullptr, TRUE, TRUE, kReleaseRequest));
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    EXPECT_EQ(WaitForSingleObject(request.get(), 0), DWORD{WAIT_TIMEOUT});
    VOLAPI_Terminate(1);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(32)", "VOLAPI_Terminate(1)", "unloaded"}));
}

TEST_F(TelaWatcher, IsSwitchedOffByBitZeroOfTheOptionsAlone) {
    const struct {
        DWORD type;
        std::string_view bytes;
        bool watches;
    } cases[] = {
        {REG_DWORD, "\1\0\0\0"sv, false},
        {REG_DWORD, "\2\0\0\0"sv, true},
        {REG_SZ, "1\0"sv, true},
    };
    for (const auto& [type, bytes, watches] : cases) {
        SetValue("Options", type, bytes);
        ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
        EXPECT_EQ(UniqueHandle(OpenEventW(SYNCHRONIZE, FALSE, kReleaseRequest)) != nullptr,
                  watches);
        VOLAPI_Terminate(0);
    }
}

TEST_F(TelaWatcher, UnloadsAModuleWhoseReloadFails) {
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    Request(kReleaseRequest);
    ASSERT_TRUE(Await("unloaded"));
    TakeEvents();

    OnNext("VOLAPI_Initialize(32)", [] { return kTelaInitFailed; });
    Request(kReloadRequest);
    ASSERT_TRUE(Await("unloaded"));
    EXPECT_EQ(TELACancel(1), kTelaNotInitialized);
}

TEST_F(TelaWatcher, KeepsAModuleThatCannotBeTerminatedUntilItsLastUserLeaves) {
    Register("VOLAPI", "ProbeWithoutTerminate.dll");
    BindBothFamilies();
    RequestReleaseThenReload();
    EXPECT_EQ(TELACancel(1), kTelaOk);
    VOLAPI_Terminate(0);
    EXPECT_EQ(GetModuleHandleW(L"ProbeWithoutTerminate.dll"), nullptr);
    EXPECT_EQ(TakeEventsOtherThanOfHUBAPI(), Events{"TELACancel(1)"});
}

TEST_F(TelaWatcher, LetsOnlyFinishingCallsInWhileAReleaseWaitsAndForgetsNoReloadMeanwhile) {
    const ImportHook hook(SleepConditionVariableSRW, NoteWait);
    BindBothFamilies();
    const Gate gate;
    HoldNext("TELACloseFS(1)", gate);
    auto longCall = std::async(std::launch::async, [] { return TELACloseFS(1); });
    ASSERT_TRUE(gate.reached.Wait());

    const Signal releaseWaits;
    g_waitBegun = &releaseWaits;
    Request(kReleaseRequest);
    const bool waits = releaseWaits.Wait();
    g_waitBegun = nullptr;
    ASSERT_TRUE(waits);
    Request(kReloadRequest);
    ASSERT_TRUE(Await("HUBAPI_Initialize(8)"));
    EXPECT_EQ(TELACancel(1), kTelaOk);
    EXPECT_EQ(TELAFreeFileDataMemory(reinterpret_cast<BYTE*>(2)), kTelaOk);
    // Calls that come and go on other threads would otherwise put the release off without end.
    EXPECT_EQ(TELARenameFile(3, FILETIME{}, 0), kTelaNotInitialized);
    EXPECT_EQ(VOLAPI_Initialize(99, nullptr), kTelaOk);
    EXPECT_EQ(TakeEventsOtherThanOfHUBAPI(),
              (Events{"TELACloseFS(1)", "TELACancel(1)", "TELAFreeFileDataMemory(2)"}));

    gate.opened.Set();
    EXPECT_EQ(longCall.get(), kTelaOk);
    ASSERT_TRUE(Await("VOLAPI_Initialize(32)"));
    EXPECT_EQ(TakeEventsOtherThanOfHUBAPI(),
              (Events{"VOLAPI_Terminate(0)", "VOLAPI_Initialize(32)"}));
}

// A listener must be taken away before it is freed, and a handle closed, also while a release
// waits for a call inside.
TEST_F(TelaWatcher, LetsTheCallsThatGiveBackWhatACallerHoldsInWhileAReleaseWaits) {
    const ImportHook hook(SleepConditionVariableSRW, NoteWait);
    char someone = 0;
    auto* const device = reinterpret_cast<IHUBAPIDeviceNotify*>(&someone);
    auto* const files = reinterpret_cast<IVOLAPINotify*>(&someone);
    LONGLONG position = 0;
    using Call = std::function<TelaResult()>;
    const struct {
        TelaFamily family;
        std::string name;
        std::vector<std::pair<std::string, Call>> finishing;
        Call ordinary;
    } cases[] = {
        {TelaFamily::HUBAPI,
         "HUBAPI",
         {{"TELARegisterDMNotifyIF(32)",
           [&] { return TELARegisterDMNotifyIF(1, kTelaUnregister, device); }},
          {"TELACloseDM(1)", [] { return TELACloseDM(1); }}},
         [&] { return TELARegisterDMNotifyIF(1, kTelaRegister, device); }},
        {TelaFamily::VOLAPI,
         "VOLAPI",
         {{"TELARegisterFSNotifyIF(32)",
           [&] { return TELARegisterFSNotifyIF(1, kTelaUnregister, files); }},
          {"TELACloseFS(1)", [] { return TELACloseFS(1); }}},
         [&] { return TELARegisterFSNotifyIF(1, kTelaRegister, files); }},
        {TelaFamily::MEDAPI,
         "MEDAPI",
         {{"MEDRegisterNotifyIF(32)",
           [&] { return MEDRegisterNotifyIF(1, kTelaUnregister, &someone); }},
          {"MEDChangeLogReadEnd(3)", [&] { return MEDChangeLogReadEnd(3, &position); }},
          {"MEDEndOperation(2)", [] { return MEDEndOperation(2); }},
          {"MEDClose(1)", [] { return MEDClose(1); }}},
         [&] { return MEDRegisterNotifyIF(1, kTelaRegister, &someone); }},
        {TelaFamily::ReplAPI,
         "ReplAPI",
         {{"TELACloseSA(1)", [] { return TELACloseSA(1); }}},
         [] { return TELAOpenSA(); }},
    };
    for (const auto& [family, name, finishing, ordinary] : cases) {
        SCOPED_TRACE(name);
        Register(name.c_str(), "Probe.dll");
        ASSERT_EQ(InitializeTelaFamily(family, 1, nullptr), kTelaOk);
        TakeEvents();
        {
            const Signal waitBegun;
            g_waitBegun = &waitBegun;
            const CTelaModulePin callInside(family);
            Request(kReleaseRequest);
            const bool releaseWaits = waitBegun.Wait();
            g_waitBegun = nullptr;
            ASSERT_TRUE(releaseWaits);

            Events expected;
            for (const auto& [event, call] : finishing) {
                EXPECT_EQ(call(), kTelaOk) << event;
                expected.push_back(event);
            }
            EXPECT_EQ(ordinary(), kTelaNotInitialized);
            EXPECT_EQ(TakeEvents(), expected);
        }
        ASSERT_TRUE(Await(name + "_Terminate(0)"));
        EXPECT_EQ(TerminateTelaFamily(family, 0), kTelaOk);
    }
}

TEST_F(TelaWatcher, CarriesOutAReleaseThatATerminationAndANewUserMeetWhileACallIsInside) {
    for (const bool releaseFirst : {true, false}) {
        SCOPED_TRACE(releaseFirst ? "release, then termination" : "termination, then release");
        BindBothFamilies();
        const Gate gate;
        HoldNext("TELACloseFS(1)", gate);
        auto longCall = std::async(std::launch::async, [] { return TELACloseFS(1); });
        ASSERT_TRUE(gate.reached.Wait());

        if (releaseFirst) Request(kReleaseRequest);
        EXPECT_EQ(VOLAPI_Terminate(5), kTelaOk);
        if (!releaseFirst) Request(kReleaseRequest);
        ASSERT_TRUE(Await("HUBAPI_Terminate(0)"));
        EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
        gate.opened.Set();
        EXPECT_EQ(longCall.get(), kTelaOk);
        ASSERT_TRUE(Await("VOLAPI_Terminate(0)"));
        EXPECT_EQ(TELACancel(1), kTelaNotInitialized);

        // The newcomer's family is released, and hears the reload.
        Request(kReloadRequest);
        ASSERT_TRUE(Await("VOLAPI_Initialize(32)"));
        AwaitEndOfReload();
        EXPECT_EQ(TELACancel(1), kTelaOk);
        EXPECT_EQ(VOLAPI_Terminate(0), kTelaOk);
        EXPECT_EQ(HUBAPI_Terminate(0), kTelaOk);
    }
}

TEST_F(TelaWatcher, UndoesAReloadThatTheLastUserLeftBeforeHisTerminationReturns) {
    const struct {
        const char* reload;
        TelaResult result;
        Events undone;
    } cases[] = {
        {"succeeds", kTelaOk, {"VOLAPI_Terminate(0)", "unloaded"}},
        {"fails", kTelaInitFailed, {"unloaded"}},
    };
    for (const auto& [reload, result, undone] : cases) {
        SCOPED_TRACE(reload);
        // The watcher holds the DLL that contains it, which thus shows when the watcher ends.
        const HMODULE user = LoadLibraryW(PathOf("BindingUser.dll").c_str());
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(FindTelaExport<TelaResult()>(user, "Bind")(), kTelaOk);
        Request(kReleaseRequest);
        ASSERT_TRUE(Await("unloaded"));
        const Gate gate;
        OnNext("VOLAPI_Initialize(32)", [&] {
            gate.reached.Set();
            return gate.opened.Wait() ? result : kTelaTimeout;
        });
        Request(kReloadRequest);
        ASSERT_TRUE(gate.reached.Wait());
        TakeEvents();
        {
            const ImportHook hook(SleepConditionVariableSRW, NoteWait, user);
            const Signal waitBegun;
            const Signal left;
            g_waitBegun = &waitBegun;
            auto lastUser = std::async(std::launch::async, [&] {
                const TelaResult unbound = FindTelaExport<TelaResult()>(user, "Unbind")();
                left.Set();
                return unbound;
            });
            const DWORD first = AwaitEither(waitBegun, left);
            g_waitBegun = nullptr;
            EXPECT_EQ(first, DWORD{0}) << "The last user left before the reload ended.";
            gate.opened.Set();
            EXPECT_EQ(lastUser.get(), kTelaOk);
        }
        EXPECT_EQ(TakeEvents(), undone);

        FreeLibrary(user);
        EXPECT_TRUE(Await("user unloaded"));
    }
}

TEST_F(TelaWatcher, StillWatchesForANewUserWhoMeetsAReloadThatTheLastUserLeft) {
    const ImportHook hook(SleepConditionVariableSRW, NoteWait);
    // A watcher that began to watch only after the request would not hear it.
    const HeldStart held;
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    Request(kReleaseRequest);
    ASSERT_TRUE(Await("unloaded"));

    // On the watcher's thread, while the reload is inside the module.
    const Signal usersCame;
    std::future<TelaResult> newcomer;
    OnNext("VOLAPI_Initialize(32)", [&] {
        EXPECT_EQ(VOLAPI_Terminate(0), kTelaOk);
        const Signal waitBegun;
        g_waitBegun = &waitBegun;
        newcomer = std::async(std::launch::async, [] { return VOLAPI_Initialize(40, nullptr); });
        const bool newcomerWaits = waitBegun.Wait();
        g_waitBegun = nullptr;
        usersCame.Set();
        return newcomerWaits ? kTelaOk : kTelaTimeout;
    });
    Request(kReloadRequest);
    ASSERT_TRUE(usersCame.Wait());
    EXPECT_EQ(newcomer.get(), kTelaOk);
    TakeEvents();

    Request(kReleaseRequest);
    held.gate.opened.Set();
    EXPECT_TRUE(Await("VOLAPI_Terminate(0)"));
}

TEST_F(TelaWatcher, HearsARequestWhileANewUserBindsTheReleasedFamilyAfresh) {
    // HUBAPI watches beside VOLAPI, as the other families of the product do.
    BindBothFamilies();
    Request(kReleaseRequest);
    ASSERT_TRUE(Await("VOLAPI_Terminate(0)") && Await("HUBAPI_Terminate(0)"));
    const HeldStart held;

    const Signal newcomerBound;
    auto newcomer = std::async(std::launch::async, [&] {
        const TelaResult result = VOLAPI_Initialize(40, nullptr);
        newcomerBound.Set();
        return result;
    });
    // Once the newcomer has bound the family, or a watcher for it begins to watch.
    ASSERT_LT(AwaitEither(held.gate.reached, newcomerBound), DWORD{2});
    TakeEvents();

    Request(kReleaseRequest);
    held.gate.opened.Set();
    EXPECT_EQ(newcomer.get(), kTelaOk);
    EXPECT_TRUE(Await("VOLAPI_Terminate(0)"));
}

TEST_F(TelaWatcher, LeavesTheModuleToANewUserWhoComesBeforeItsTurnToUnload) {
    const ImportHook hook(WaitForMultipleObjects, HoldWake);
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    const Gate turn;
    {
        const CTelaModulePin callInside(TelaFamily::VOLAPI);
        EXPECT_EQ(VOLAPI_Terminate(5), kTelaOk);
        g_heldWake = &turn;
    }
    const bool held = turn.reached.Wait();
    g_heldWake = nullptr;
    ASSERT_TRUE(held);

    EXPECT_EQ(VOLAPI_Initialize(40, nullptr), kTelaOk);
    const Signal watcherWaits;
    g_nextWait = &watcherWaits;
    turn.opened.Set();
    const bool turnTaken = watcherWaits.Wait();
    g_nextWait = nullptr;
    ASSERT_TRUE(turnTaken);
    EXPECT_EQ(TELACancel(1), kTelaOk);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(32)", "TELACancel(1)"}));
}

TEST_F(TelaWatcher, UnloadsAtOnceForTheLastUserWhenItsWatcherHasEndedByItself) {
    const ImportHook hook(WaitForMultipleObjects, FailWait);
    const Signal waitFailed;
    g_failedWait = &waitFailed;
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    const bool failed = waitFailed.Wait();
    g_failedWait = nullptr;
    ASSERT_TRUE(failed);

    {
        const CTelaModulePin callInside(TelaFamily::VOLAPI);
        EXPECT_EQ(VOLAPI_Terminate(5), kTelaOk);
    }
    ASSERT_TRUE(Await("unloaded"));
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(32)", "VOLAPI_Terminate(5)", "unloaded"}));
}

TEST_F(TelaWatcher, KeepsItsDllAndItsEventsWhenItOutlivesItsStop) {
    const HMODULE user = LoadLibraryW(PathOf("BindingUser.dll").c_str());
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(FindTelaExport<TelaResult()>(user, "Bind")(), kTelaOk);
    const Gate gate;
    HoldNext("VOLAPI_Terminate(0)", gate);
    Request(kReleaseRequest);
    ASSERT_TRUE(gate.reached.Wait());

    EXPECT_EQ(FindTelaExport<TelaResult()>(user, "Unbind")(), kTelaOk);
    FreeLibrary(user);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(32)", "VOLAPI_Terminate(0)"}));
    // They take the values of any handle that was closed under the watcher.
    std::array<UniqueHandle, 8> newcomers;
    for (UniqueHandle& event : newcomers) event.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));

    gate.opened.Set();
    ASSERT_TRUE(Await("user unloaded"));
    EXPECT_EQ(TakeEvents(), (Events{"unloaded", "user unloaded"}));
}

}  // namespace
