#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/Errors.h"
#include "tests/support/Signal.h"
#include "tests/utility/ImportHook.h"
#include "tests/utility/LogFixture.h"
#include "utility/XEvent.h"
#include "utility/XLock.h"
#include "utility/XSystem.h"

namespace {

using XLock = LogFixture;

// How a wait for the named mutex ends on another thread.
DWORD TryOnAnotherThread(const wchar_t* name) {
    DWORD result = WAIT_FAILED;
    std::jthread([&] {
        const UniqueHandle mutex(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name));
        result = WaitForSingleObject(mutex.get(), 0);
        ReleaseMutex(mutex.get());
    }).join();
    return result;
}

// Lets the threads go together once all have arrived. The standard library's latch is not used:
// on this platform its wait was seen to miss the last arrival now and then, and hang.
class StartingLine {
public:
    explicit StartingLine(int runners) : m_waiting(runners) {}

    void ArriveAndWait() {
        if (--m_waiting == 0) m_go.Set();
        EXPECT_TRUE(m_go.Wait());
    }

private:
    std::atomic<int> m_waiting;
    Signal m_go;
};

template <class Lock>
void ExpectExclusionFromTheFirstUse() {
    constexpr int kThreads = 4;
    for (int round = 0; round < 50; ++round) {
        Lock lock;
        int count = 0;
        StartingLine start(kThreads);
        std::vector<std::jthread> threads(kThreads);
        for (std::jthread& thread : threads) {
            thread = std::jthread([&] {
                start.ArriveAndWait();
                const CXLockHolder holder(lock);
                const CXLockHolder again(lock);
                const int seen = count;
                SwitchToThread();
                count = seen + 1;
            });
        }
        threads.clear();
        ASSERT_EQ(count, kThreads);
    }
}

TEST_F(XLock, AdmitsOneThreadAtATimeFromItsFirstUse) {
    ExpectExclusionFromTheFirstUse<CXCOMLock>();
    ExpectExclusionFromTheFirstUse<CXMutexLock>();
}

CXMutexLock* g_lockToOvertake = nullptr;

// Lets a rival's first Lock come between the creation of a mutex and its being stored.
HANDLE WINAPI CreateOvertaken(SECURITY_ATTRIBUTES* security, BOOL /*owned*/, LPCWSTR name) {
    if (CXMutexLock* lock = std::exchange(g_lockToOvertake, nullptr)) lock->Lock();
    return CreateMutexExW(security, name, 0, MUTEX_ALL_ACCESS);
}

TEST_F(XLock, KeepsTheMutexOfWhoeverLockedItFirst) {
    InFreshProcess([] {
        const ImportHook hook(CreateMutexW, CreateOvertaken);
        CXMutexLock lock;
        g_lockToOvertake = &lock;
        lock.Lock();
        lock.Unlock();
        lock.Unlock();
        EXPECT_TRUE(events.empty()) << "the two calls took different mutexes";
    });
}

TEST_F(XLock, SharesANamedMutexTakesAnAbandonedOneAndReleasesItWhenDestroyed) {
    CXMutexLock abandoned;
    abandoned.Init(L"c:\\my lock", true);
    {
        CXMutexLock lock;
        lock.Init(L"C:/My Lock", true);
        std::jthread([&] { lock.Lock(); }).join();
        EXPECT_TRUE(lock.Lock());
        EXPECT_EQ(TryOnAnotherThread(L"Global\\C__MY_LOCK"), DWORD{WAIT_TIMEOUT});
    }
    EXPECT_EQ(TryOnAnotherThread(L"Global\\C__MY_LOCK"), WAIT_OBJECT_0);
}

TEST_F(XLock, NamesTheObjectThatCannotBeCreated) {
    CXEvent event;
    CXMutexLock mutex;
    event.Init(true, false, L"an event");
    const CXException mutexError = ErrorOf([&] { mutex.Init(L"an event", false); });
    EXPECT_EQ(CodesOf(mutexError), Codes{HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE)});
    EXPECT_EQ(mutexError.GetAttribute(L"MutexName"), L"AN_EVENT");
    EXPECT_EQ(mutexError.GetAttribute(L"sourcefunction"), L"CXMutexLock::Init");

    mutex.Init(L"a mutex", false);
    const CXException eventError = ErrorOf([&] { event.Init(true, false, L"a mutex"); });
    EXPECT_EQ(eventError.GetAttribute(L"EventName"), L"A_MUTEX");
}

HANDLE WINAPI FailToCreateMutex(SECURITY_ATTRIBUTES* /*security*/, BOOL /*owned*/,
                                LPCWSTR /*name*/) {
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return nullptr;
}

TEST_F(XLock, RaisesAFailureToCreateTheMutexOfAFirstLockAsItsInitWould) {
    const ImportHook hook(CreateMutexW, FailToCreateMutex);
    CXMutexLock lock;
    for (const auto& action : {std::function<void()>([&] { lock.Init(L"", true); }),
                               std::function<void()>([&] { lock.Lock(); })}) {
        const CXException error = ErrorOf(action);
        EXPECT_EQ(CodesOf(error), Codes{HRESULT_FROM_WIN32(ERROR_NO_SYSTEM_RESOURCES)});
        EXPECT_EQ(error.GetAttribute(L"sourcefunction"), L"CXMutexLock::Init");
        EXPECT_TRUE(error.HasAttribute(L"MutexName", L""));
    }
}

struct BrokenLock final : CXLock {
    bool Lock() override { return available; }
    void Unlock() override { throw CXException(L"stuck", 1); }

    bool available = false;
};

TEST_F(XLock, LogsAFailureToGiveBackALockAndGivesBackOnlyWhatItTook) {
    InFreshProcess([] {
        CXMutexLock mutex;
        mutex.Unlock();
        BrokenLock broken;
        { const CXLockHolder holder(broken); }
        EXPECT_TRUE(events.empty());

        mutex.Init(L"", false);
        mutex.Unlock();
        broken.available = true;
        { const CXLockHolder holder(broken); }
        ASSERT_EQ(events.size(), 3U);
        EXPECT_TRUE(
            Contains(events[0].text, L"ThreadID:\t" + std::to_wstring(GetCurrentThreadId())));
        EXPECT_TRUE(Contains(events[1].text, L"Exception caught in CXLockHolder::~CXLockHolder"));
        EXPECT_TRUE(Contains(events[2].text, L"stuck"));
    });
}

TEST(XEvent, StaysSetOnlyWhenItIsResetByHand) {
    for (const bool manualReset : {false, true}) {
        CXEvent event;
        event.Init(manualReset, true);
        EXPECT_TRUE(event.WaitForEvent(0));
        EXPECT_EQ(event.WaitForEvent(0), manualReset);
        event.Reset();
        EXPECT_FALSE(event.WaitForEvent(0));
        event.Set();
        EXPECT_TRUE(event.WaitForEvent(0));
    }
}

TEST(XSystem, MakesAKernelObjectNameOfAnyText) {
    const std::wstring x252(252, L'X');
    const struct {
        std::wstring text;
        bool global;
        std::wstring name;
    } cases[] = {
        {L"c:\\data\\my log2.txt", true, L"Global\\C__DATA_MY_LOG2_TXT"},
        {L"\u00E4\u65E5\u20AC", false, L"\u00E4\u65E5_"},
        {L"ab" + x252, true, L"Global\\B" + x252},
        {L"abcdefghi" + x252, false, L"BCDEFGHI" + x252},
    };
    for (const auto& [text, global, name] : cases) {
        EXPECT_EQ(CXSystem::MakeKernelObjectName(text, global), name);
    }
}

TEST(XSystem, OpensNamedObjectsToEveryAccount) {
    EXPECT_FALSE(CXKernelObjectIdentity(L"", true).Attributes());
    CXKernelObjectIdentity identity(L"named", true);
    BOOL present = FALSE;
    BOOL defaulted = TRUE;
    ACL* list = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(identity.Attributes()->lpSecurityDescriptor, &present,
                                          &list, &defaulted));
    EXPECT_TRUE(present && !list && !defaulted);
}

}  // namespace
