#include <functional>
#include <memory>

#include "tests/support/Errors.h"
#include "tests/support/Signal.h"
#include "tests/utility/ImportHook.h"
#include "tests/utility/LogFixture.h"
#include "utility/XWorkerThreadHost.h"

namespace {

using XWorkerThreadHost = LogFixture;
using Work = std::function<void()>;

// Runs the work that its argument points to.
class Host : public CXWorkerThreadHost {
public:
    Host() : CXWorkerThreadHost(L"A name that is longer than thirty-one characters") {}

    using CXWorkerThreadHost::GetWorkerError;
    using CXWorkerThreadHost::IsStopRequested;
    using CXWorkerThreadHost::IsWorkerRunning;
    using CXWorkerThreadHost::IsWorkerThread;
    using CXWorkerThreadHost::WaitForStopRequest;

    void RunToTheEnd(Work work) {
        StartWorkerThread(&work);
        StopWorkerThread();
    }

private:
    void WorkerProc(void* argument) override { (*static_cast<Work*>(argument))(); }
};

UniqueHandle OpenCurrentThread() {
    return UniqueHandle(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
}

TEST_F(XWorkerThreadHost, StopsThePreviousRunBeforeItStartsTheNext) {
    InFreshProcess([] {
        Host host;
        host.StopWorkerThread();
        bool stopped = false;
        Work first = [&] {
            stopped = host.WaitForStopRequest(kDeadlineMs) && host.IsStopRequested();
        };
        host.StartWorkerThread(&first);
        EXPECT_TRUE(host.IsWorkerRunning());
        EXPECT_FALSE(host.IsWorkerThread());

        const Signal done;
        Work second = [&] {
            EXPECT_TRUE(stopped);
            EXPECT_FALSE(host.WaitForStopRequest(0));
            EXPECT_TRUE(host.IsWorkerThread());
            done.Set();
        };
        host.StartWorkerThread(&second);
        EXPECT_TRUE(done.Wait());
        host.StopWorkerThread();
        EXPECT_FALSE(host.IsWorkerRunning());
        EXPECT_FALSE(host.IsStopRequested());
    });
}

TEST_F(XWorkerThreadHost, ReturnsFromAStopOnlyWhenTheThreadItselfHasEnded) {
    InFreshProcess([] {
        Host host;
        for (int round = 0; round < 100; ++round) {
            UniqueHandle thread;
            host.RunToTheEnd([&] { thread = OpenCurrentThread(); });
            ASSERT_EQ(WaitForSingleObject(thread.get(), 0), WAIT_OBJECT_0);
        }
    });
}

TEST_F(XWorkerThreadHost, RefusesToWaitForItselfOnTheWorkerThread) {
    InFreshProcess([] {
        Host host;
        host.RunToTheEnd([&] {
            const Codes deadlock{HRESULT_FROM_WIN32(ERROR_POSSIBLE_DEADLOCK)};
            EXPECT_EQ(CodesOf(ErrorOf([&] { host.StopWorkerThread(); })), deadlock);
            EXPECT_EQ(CodesOf(ErrorOf([&] { host.StartWorkerThread(); })), deadlock);
        });
    });
}

TEST_F(XWorkerThreadHost, IsLeftAloneOnceItsOwnWorkHasDestroyedIt) {
    InFreshProcess([] {
        void* page = VirtualAlloc(nullptr, sizeof(Host), MEM_COMMIT, PAGE_READWRITE);
        Host* host = new (page) Host;
        UniqueHandle thread;
        const Signal started;
        const Signal destroyed;
        Work work = [&] {
            thread = OpenCurrentThread();
            EXPECT_TRUE(started.Wait());
            std::destroy_at(host);
            DWORD protection = 0;
            VirtualProtect(page, sizeof(Host), PAGE_NOACCESS, &protection);
            destroyed.Set();
            throw CXException(L"too late to keep", 7);
        };
        host->StartWorkerThread(&work);
        started.Set();
        ASSERT_TRUE(destroyed.Wait());
        EXPECT_EQ(WaitForSingleObject(thread.get(), kDeadlineMs), WAIT_OBJECT_0);
    });
}

TEST_F(XWorkerThreadHost, LogsAndKeepsAnEscapedErrorUntilTheNextStart) {
    InFreshProcess([] {
        Host host;
        host.RunToTheEnd([] { throw CXException(L"no luck", 7); });
        const CXException error = host.GetWorkerError();
        EXPECT_EQ(CodesOf(error), Codes{7});
        EXPECT_TRUE(
            error.HasAttribute(L"sourcefunction", L"CXWorkerThreadHost::WorkerThreadRunner"));
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].type, EVENTLOG_WARNING_TYPE);
        EXPECT_TRUE(events[0].text.ends_with(error.GetFullText() + L'\n'));

        host.RunToTheEnd([] {});
        EXPECT_TRUE(host.GetWorkerError().IsEmpty());
    });
}

HANDLE WINAPI FailToCreateThread(SECURITY_ATTRIBUTES* /*security*/, SIZE_T /*stack*/,
                                 LPTHREAD_START_ROUTINE /*routine*/, void* /*argument*/,
                                 DWORD /*flags*/, DWORD* /*id*/) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

TEST_F(XWorkerThreadHost, RaisesTheFailureToCreateItsThread) {
    Host host;
    const ImportHook hook(CreateThread, FailToCreateThread);
    EXPECT_EQ(CodesOf(ErrorOf([&] { host.StartWorkerThread(); })),
              Codes{HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY)});
    EXPECT_FALSE(host.IsWorkerRunning());
}

HANDLE g_unresumed = nullptr;

DWORD WINAPI FailToResume(HANDLE thread) {
    DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &g_unresumed, SYNCHRONIZE,
                    FALSE, 0);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return static_cast<DWORD>(-1);
}

TEST_F(XWorkerThreadHost, RaisesTheFailureToResumeItsThreadAndLeavesNoThreadBehind) {
    InFreshProcess([] {
        Host host;
        bool ran = false;
        Work work = [&] { ran = true; };
        {
            const ImportHook hook(ResumeThread, FailToResume);
            EXPECT_EQ(CodesOf(ErrorOf([&] { host.StartWorkerThread(&work); })),
                      Codes{HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY)});
        }
        const UniqueHandle unresumed(g_unresumed);
        ASSERT_TRUE(unresumed);
        EXPECT_EQ(WaitForSingleObject(unresumed.get(), kDeadlineMs), WAIT_OBJECT_0);
        EXPECT_FALSE(host.IsWorkerRunning());
        host.StopWorkerThread();
        EXPECT_FALSE(ran);

        host.RunToTheEnd(work);
        EXPECT_TRUE(ran);
    });
}

constexpr DWORD kThreadNameException = 0x406D1388;
int g_seenByTheHost = 0;
std::string g_announcedName;

LONG WINAPI CountAndContinue(EXCEPTION_POINTERS* /*exception*/) {
    ++g_seenByTheHost;
    return EXCEPTION_CONTINUE_EXECUTION;
}

void WINAPI ReadName(DWORD code, DWORD /*flags*/, DWORD /*count*/, const ULONG_PTR* arguments) {
    if (code == kThreadNameException) g_announcedName = reinterpret_cast<char*>(arguments[1]);
}

TEST_F(XWorkerThreadHost, NamesItsThreadUnseenByOtherHandlersAndLeavesNoneOfItsOwn) {
    InFreshProcess([] {
        AddVectoredExceptionHandler(TRUE, CountAndContinue);
        Host host;
        host.RunToTheEnd([] {});
        EXPECT_EQ(g_seenByTheHost, 0);
        RaiseException(kThreadNameException, 0, 0, nullptr);
        EXPECT_EQ(g_seenByTheHost, 1);

        const ImportHook hook(RaiseException, ReadName);
        host.RunToTheEnd([] {});
        EXPECT_EQ(g_announcedName, "A name that is longer than thir");
    });
}

}  // namespace
