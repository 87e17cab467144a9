#pragma once

#include <atomic>
#include <cstdint>

#include "host/TransferCodes.h"
#include "utility/XException.h"

// What the "bytes" count depends on the operation: Delete counts items, Enum counts folders.
struct SKProgress {
    std::int64_t doneBytes = 0;
    std::int64_t totalBytes = 0;
    std::int32_t doneItems = 0;
    std::int32_t totalItems = 0;
};

// One command of a transfer, from its hand-off until the next one.
//
// The outcome is settled exactly once, by an abort or by the worker, whichever comes first. The
// final event and a synchronous caller both read it, so they cannot disagree.
class CKTransferRun {
public:
    enum class Outcome { Open, Completed, Failed, Aborted };

    // Only while there is no worker.
    void Begin(TransferOperation operation, DWORD flags) {
        m_operation = operation;
        m_flags = flags;
        progress = {};
        error.Clear();
        m_outcome = Outcome::Open;
        m_phoneCallsOver = false;
        ++m_number;
    }
    // Tells this run from the one before it.
    std::uint32_t Number() const { return m_number; }

    TransferOperation Operation() const { return m_operation; }
    bool Has(TransferFlags flag) const { return m_flags & static_cast<DWORD>(flag); }

    // Any thread may call these. Settle returns the outcome that holds.
    Outcome Settle(Outcome outcome) {
        Outcome earlier = Outcome::Open;
        return m_outcome.compare_exchange_strong(earlier, outcome) ? outcome : earlier;
    }
    Outcome GetOutcome() const { return m_outcome; }
    bool IsAborted() const { return m_outcome == Outcome::Aborted; }

    // The worker's, once its last call to the phone has returned. It comes before the final event,
    // so that an Abort after that event, or from its listener, finds nothing left to cancel.
    void EndPhoneCalls() { m_phoneCallsOver = true; }
    bool ArePhoneCallsOver() const { return m_phoneCallsOver; }

    // The worker's. It changes the counters only between copies, so a copy's callback may read
    // them. It writes the error before it settles the outcome: whoever sees Failed may read it.
    SKProgress progress;
    CXException error;

private:
    TransferOperation m_operation{};
    DWORD m_flags = 0;
    std::uint32_t m_number = 0;
    std::atomic<Outcome> m_outcome = Outcome::Completed;
    std::atomic<bool> m_phoneCallsOver = true;
};
