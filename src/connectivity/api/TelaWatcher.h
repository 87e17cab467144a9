#pragma once

#include <windows.h>

#include <memory>

// What the connectivity software asks of every user of the API on the machine, for example around
// an update of its modules, and what the binding hands over to be done away from its callers.
// Called on a watcher's thread.
class ITelaRequestHandler {
public:
    virtual void OnReleaseRequest() = 0;
    virtual void OnReloadRequest() = 0;
    virtual void OnTerminationDue() = 0;

protected:
    ~ITelaRequestHandler() = default;
};

struct STelaWatch;

// How long a stop waits for the thread to end.
inline constexpr DWORD kTelaWatcherStopWaitMs = 1000;

// A family's watcher thread. The thread shares the ownership of its events and holds a reference
// on the DLL that contains it, so it may outlive this object. The destructor does not wait.
class CTelaWatcher {
public:
    // Every request from now on reaches the handler, which must live as long as the DLL. A watcher
    // that cannot be started is not reported.
    static CTelaWatcher Start(ITelaRequestHandler& handler) noexcept;

    // Tells the thread to end, if there is one, and waits for it kTelaWatcherStopWaitMs at most;
    // not at all on that thread itself.
    void Stop() noexcept;

    // Whether its thread attends to requests: not once stopped, nor once its loop has ended by
    // itself on a failure, nor for a watcher whose thread never started.
    bool Watches() const noexcept;

    // Whether the caller is the watcher's own thread.
    bool IsCurrentThread() const noexcept;

    // Has the thread call the handler's OnTerminationDue. False when it does not watch.
    bool PassOnTermination() const noexcept;

private:
    std::shared_ptr<STelaWatch> m_watch;
};
