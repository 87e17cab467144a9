#include "connectivity/api/TelaWatcher.h"

#include <iterator>
#include <new>
#include <vector>

#include "connectivity/api/TelaLock.h"

namespace {

constexpr wchar_t kApiReleaseRequestEvent[] = L"Global\\9D14093C-8B2C-49aa-A328-35C1BDB2BC15";
constexpr wchar_t kApiReloadRequestEvent[] = L"Global\\8427ACED-9495-4cb7-A13D-B98012DF6654";

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

Handle NewEvent(bool manualReset, const wchar_t* name = nullptr) {
    return Handle(CreateEventW(nullptr, manualReset, FALSE, name), CloseHandle);
}

Handle OpenRequestEvent(const wchar_t* name) {
    Handle event(OpenEventW(EVENT_ALL_ACCESS, FALSE, name), CloseHandle);
    return event ? std::move(event) : NewEvent(true, name);
}

}  // namespace

// What a watcher's thread shares with those who start it, stop it and pass requests on to it.
struct STelaWatch {
    explicit STelaWatch(ITelaRequestHandler& requestHandler) : handler(requestHandler) {}

    bool HasEvents() const {
        return stop && releaseDue && reloadDue && terminationDue && releaseRequest && reloadRequest;
    }

    bool IsCurrentThread() const {
        return thread && GetThreadId(thread.get()) == GetCurrentThreadId();
    }

    bool Watches() {
        const CTelaLockHolder holder(loopLock);
        return thread && !loopEnded;
    }

    bool PassOnTermination() {
        const CTelaLockHolder holder(loopLock);
        return thread && !loopEnded && SetEvent(terminationDue.get());
    }

    // True when a termination was passed on that the loop did not attend to.
    bool EndLoop() {
        const CTelaLockHolder holder(loopLock);
        loopEnded = true;
        return WaitForSingleObject(terminationDue.get(), 0) == WAIT_OBJECT_0;
    }

    ITelaRequestHandler& handler;
    Handle stop = NewEvent(true);
    // The watcher's own: requests that it has yet to carry out.
    Handle releaseDue = NewEvent(false);
    Handle reloadDue = NewEvent(false);
    Handle terminationDue = NewEvent(false);
    // The machine's.
    Handle releaseRequest = OpenRequestEvent(kApiReleaseRequestEvent);
    Handle reloadRequest = OpenRequestEvent(kApiReloadRequestEvent);

    Handle thread{nullptr, CloseHandle};
    HMODULE ownDll = nullptr;

    // A termination is passed on only while the loop runs, for one that nobody carries out would
    // keep the module loaded.
    SRWLOCK loopLock = SRWLOCK_INIT;
    bool loopEnded = false;
};

namespace {

// In the order in which a watcher attends to them.
enum Wake : DWORD {
    Stop = WAIT_OBJECT_0,
    ReleaseDue,
    ReloadDue,
    TerminationDue,
    ReleaseRequest,
    ReloadRequest
};

// The watchers of the process. The first to see a request resets its event, which would hide it
// from one that is busy or only starting; so the first also passes it on to all.
class CRequestRelay {
public:
    void Join(const std::shared_ptr<STelaWatch>& watch) {
        const CTelaLockHolder holder(m_lock);
        // A request that was made while nobody watched is stale.
        if (m_watches.empty()) {
            ResetEvent(watch->releaseRequest.get());
            ResetEvent(watch->reloadRequest.get());
        }
        m_watches.push_back(watch);
    }

    void Leave(const std::shared_ptr<STelaWatch>& watch) {
        const CTelaLockHolder holder(m_lock);
        std::erase(m_watches, watch);
    }

    unsigned GetRequestCount() {
        const CTelaLockHolder holder(m_lock);
        return m_requestCount;
    }

    // A count that has moved since the finder began to wait shows that another was first.
    // False when the request's event cannot be reset.
    bool PassOn(const STelaWatch& finder, DWORD request, unsigned countBeforeWait) {
        const CTelaLockHolder holder(m_lock);
        if (m_requestCount != countBeforeWait) return true;
        ++m_requestCount;

        const bool release = request == ReleaseRequest;
        const bool reset =
            ResetEvent((release ? finder.releaseRequest : finder.reloadRequest).get());
        for (const auto& watch : m_watches) {
            if (release) ResetEvent(watch->reloadDue.get());
            SetEvent((release ? watch->releaseDue : watch->reloadDue).get());
        }
        return reset;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<std::shared_ptr<STelaWatch>> m_watches;
    unsigned m_requestCount = 0;
};

constinit CRequestRelay g_relay;

// False when the watcher is to end.
bool HandleNextEvent(const STelaWatch& watch) {
    const HANDLE events[] = {watch.stop.get(),           watch.releaseDue.get(),
                             watch.reloadDue.get(),      watch.terminationDue.get(),
                             watch.releaseRequest.get(), watch.reloadRequest.get()};
    const unsigned requestCount = g_relay.GetRequestCount();
    switch (const DWORD wake = WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE)) {
        case ReleaseDue:
            watch.handler.OnReleaseRequest();
            return true;
        case ReloadDue:
            watch.handler.OnReloadRequest();
            return true;
        case TerminationDue:
            watch.handler.OnTerminationDue();
            return true;
        case ReleaseRequest:
        case ReloadRequest:
            return g_relay.PassOn(watch, wake, requestCount);
        default:
            return false;
    }
}

// Takes over the share that the parameter points to.
DWORD WINAPI TelaWatcherThread(void* parameter) {
    std::unique_ptr<std::shared_ptr<STelaWatch>> share(
        static_cast<std::shared_ptr<STelaWatch>*>(parameter));
    STelaWatch& watch = **share;
    const HMODULE ownDll = watch.ownDll;
    while (HandleNextEvent(watch)) {
    }
    if (watch.EndLoop()) watch.handler.OnTerminationDue();
    share.reset();  // The next call does not return.
    FreeLibraryAndExitThread(ownDll, 0);
}

void StartThread(const std::shared_ptr<STelaWatch>& watch) {
    auto share = std::make_unique<std::shared_ptr<STelaWatch>>(watch);
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<const wchar_t*>(&g_relay), &watch->ownDll)) {
        return;
    }
    auto* const parameter = share.release();
    watch->thread.reset(CreateThread(nullptr, 0, TelaWatcherThread, parameter, 0, nullptr));
    if (!watch->thread) {
        delete parameter;
        FreeLibrary(watch->ownDll);
    }
}

}  // namespace

CTelaWatcher CTelaWatcher::Start(ITelaRequestHandler& handler) noexcept {
    CTelaWatcher watcher;
    try {
        watcher.m_watch = std::make_shared<STelaWatch>(handler);
        if (watcher.m_watch->HasEvents()) {
            g_relay.Join(watcher.m_watch);
            StartThread(watcher.m_watch);
        }
    } catch (const std::bad_alloc&) {
        // The family works without a watcher.
    }
    return watcher;
}

bool CTelaWatcher::Watches() const noexcept {
    return m_watch && m_watch->Watches();
}

bool CTelaWatcher::IsCurrentThread() const noexcept {
    return m_watch && m_watch->IsCurrentThread();
}

bool CTelaWatcher::PassOnTermination() const noexcept {
    return m_watch && m_watch->PassOnTermination();
}

void CTelaWatcher::Stop() noexcept {
    const std::shared_ptr<STelaWatch> watch = std::move(m_watch);
    if (!watch) return;
    g_relay.Leave(watch);
    if (!watch->thread) return;
    SetEvent(watch->stop.get());
    // A watcher that stops itself ends once its handler has returned.
    if (watch->IsCurrentThread()) return;
    WaitForSingleObject(watch->thread.get(), kTelaWatcherStopWaitMs);
}
