#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "standins/client/Transfer.h"
#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/Signal.h"
#include "utility/XHandle.h"

// The ways in which the sweep disturbs a scenario at one call.
enum class FaultKind {
    ApiFailsOnce,      // a call of the connectivity API fails once, in each way in turn
    ConnectionLost,    // it and all that follow fail as with a lost connection
    HostFails,         // the Nth call of the host fails
    AbortDuring,       // the host aborts while the Nth call of the API runs
    ReleaseAndReload,  // the connectivity software asks for a release then, and reloads later
};

void PrintTo(FaultKind kind, std::ostream* stream);

// One fault, armed for as long as it lives. Calls are counted from its construction. The Nth fault
// is at the Nth call, but that a call that fails once does so in each way in turn: the first few
// faults fail the first call, each in its own way, the next few the second, and so on.
class Fault {
public:
    Fault(FaultKind kind, std::size_t n);
    ~Fault();

    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

    // Whether the Nth call came.
    bool Fired() const { return m_fired; }
    // The item whose read failed once with a file error that says that the item is gone or
    // refused, or the null GUID. The connectivity layer drops such an item's change, so that the
    // refresh may go on with the others; a failure of another kind must lose no change.
    GUID UnreadItem() const { return m_unreadItem; }
    // The host failed a call, and nothing dispatched an event after it: the host kept the command
    // from starting, or kept its final event away.
    bool KeptEventsAway() const {
        return m_fired && m_kind == FaultKind::HostFails && !m_dispatchedSince;
    }

    // An abort goes to the transfer that the host holds between these two.
    void Attach(const client::Transfer& transfer);
    void Detach();

    // Until `ended` is set, or the thread on which the host failed has ended without it. False
    // when the deadline passed.
    [[nodiscard]] bool WaitForEnd(const Signal& ended) const;
    // Once the command has ended: the aborts have returned, and a requested release has been
    // carried out and followed by a reload.
    void AfterCommand();

private:
    void Arm();
    void NoteUnreadItem(const phone::Call& call);
    void Fire();
    void AbortFromAnotherThread();
    HRESULT OnHostCall(const host::Call& call);

    const FaultKind m_kind;
    const std::size_t m_n;
    std::atomic<bool> m_fired = false;
    GUID m_unreadItem{};
    Signal m_firedSignal;
    UniqueHandle m_faultThread;

    std::mutex m_mutex;
    client::Transfer m_transfer;
    std::vector<std::thread> m_aborts;

    std::atomic<std::size_t> m_hostCalls = 0;
    std::atomic<bool> m_dispatchedSince = false;
    std::optional<host::Interception> m_interception;
};
