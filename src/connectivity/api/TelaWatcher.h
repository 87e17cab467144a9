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

// A family's watcher thread. The thread shares the ownership of its events and holds a reference
// on the DLL that contains it, so it may outlive this object. The destructor does not wait.
class CTelaWatcher {
public:
    // Every request from now on reaches the handler, which must live as long as the DLL. A watcher
    // that cannot be started is not reported.
    static CTelaWatcher Start(ITelaRequestHandler& handler) noexcept;

    // Tells the thread to end, if there is one, and waits a second at most; not at all on that
    // thread itself.
    void Stop() noexcept;

    // False once stopped, and for a watcher that was never started.
    bool IsStarted() const { return m_watch != nullptr; }

    // Has the thread call the handler's OnTerminationDue. False when there is no thread, or when
    // its loop has ended by itself on a failure.
    bool PassOnTermination() const noexcept;

private:
    std::shared_ptr<STelaWatch> m_watch;
};
