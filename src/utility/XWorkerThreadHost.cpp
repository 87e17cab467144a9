#include "utility/XWorkerThreadHost.h"

#include <memory>
#include <tuple>

#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"
#include "utility/XSystemError.h"
#include "utility/XThreadName.h"

namespace {

constexpr DWORD kResumeFailed = static_cast<DWORD>(-1);

}  // namespace

struct CXWorkerThreadHost::SStartRecord {
    CXWorkerThreadHost* host;  // null once the work has destroyed its own host
    void* argument;
};

CXWorkerThreadHost::~CXWorkerThreadHost() {
    try {
        if (IsWorkerThread()) {
            m_startRecord->host = nullptr;
        } else {
            StopWorkerThread();
        }
    } catch (...) {
        LogSwallowed();
    }
}

void CXWorkerThreadHost::StartWorkerThread(void* argument) try {
    StopWorkerThread();
    Clear();
    m_stopEvent.Init(false, false);

    // Suspended, so that the worker finds the host complete. It keeps the normal priority, which
    // nothing here changes, so none is set.
    auto record = std::make_unique<SStartRecord>(SStartRecord{this, argument});
    DWORD threadId = 0;
    m_thread.reset(
        CreateThread(nullptr, 0, WorkerThreadRunner, record.get(), CREATE_SUSPENDED, &threadId));
    if (!m_thread) throw LastSystemError();

    m_startRecord = record.get();
    m_threadId = threadId;
    m_running = true;
    ScopeExit discard([&] { DiscardUnstartedThread(); });
    if (ResumeThread(m_thread.get()) == kResumeFailed) throw LastSystemError();
    discard.Dismiss();
    std::ignore = record.release();  // the worker's now: it frees the record as it ends
} catch (...) {
    RethrowTraced();
}

// The thread has not run: it holds nothing and has not touched its start record, which the caller
// still owns. It is not waited for, as it will never run any code of ours.
void CXWorkerThreadHost::DiscardUnstartedThread() noexcept {
    // Wine may crash or end the whole process when a thread is ended before it has set itself up;
    // asking for its context waits until it has, and is suspended.
    CONTEXT context{.ContextFlags = CONTEXT_CONTROL};
    GetThreadContext(m_thread.get(), &context);
    TerminateThread(m_thread.get(), ERROR_CANCELLED);
    m_threadId = 0;
    m_thread.reset();
    m_startRecord = nullptr;
    m_running = false;
    m_stopEvent.Close();
}

void CXWorkerThreadHost::StopWorkerThread() try {
    if (IsWorkerThread()) throw SystemError(ERROR_POSSIBLE_DEADLOCK);
    if (m_thread) {
        m_stopRequested = true;
        m_stopEvent.Set();
        // For the thread, not for its work: the DLL may be unloaded as soon as this returns.
        WaitForSingleObject(m_thread.get(), INFINITE);
    }
    // The id goes first: Windows may give it to another thread once the handle is closed.
    m_threadId = 0;
    m_thread.reset();
    m_stopEvent.Close();
    m_stopRequested = false;
} catch (...) {
    RethrowTraced();
}

void CXWorkerThreadHost::Clear() try {
    const CXLockHolder holder(m_errorLock);
    m_workerError.Clear();
    m_running = false;
} catch (...) {
    RethrowTraced();
}

void CXWorkerThreadHost::SetWorkerError(const CXException& error) try {
    const CXLockHolder holder(m_errorLock);
    m_workerError = error;
} catch (...) {
    RethrowTraced();
}

CXException CXWorkerThreadHost::GetWorkerError() const {
    const CXLockHolder holder(m_errorLock);
    return m_workerError;
}

bool CXWorkerThreadHost::WaitForStopRequest(DWORD milliseconds) const {
    return m_stopRequested || m_stopEvent.WaitForEvent(milliseconds);
}

DWORD WINAPI CXWorkerThreadHost::WorkerThreadRunner(void* startRecord) try {
    const std::unique_ptr<SStartRecord> record(static_cast<SStartRecord*>(startRecord));
    const ScopeExit finish([&] {
        if (record->host) record->host->m_running = false;
    });
    CXLogRecord(CXLogLevel::Debug)
        .Print(L"0x%04x\t\tCXWorkerThreadHost::WorkerThreadRunner() Entered\n",
               GetCurrentThreadId());
    AnnounceThreadName(record->host->m_name);

    try {
        record->host->WorkerProc(record->argument);
    } catch (...) {
        const CXException error = CaptureTraced();
        CXLogRecord(CXLogLevel::Warning).Print(L"%s\n", error.GetFullText().c_str());
        if (record->host) record->host->SetWorkerError(error);
    }
    return 0;
} catch (...) {
    LogSwallowed();
    return 0;
}
