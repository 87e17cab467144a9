#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>

#include "utility/XEvent.h"
#include "utility/XException.h"
#include "utility/XHandle.h"
#include "utility/XLock.h"

// Base of an object that runs one piece of work at a time on a thread of its own. Starting and
// stopping are not to be done by two threads at once. A derived class stops the worker in its own
// destructor, before its members go.
class CXWorkerThreadHost {
public:
    // The name is the thread's, for a debugger.
    explicit CXWorkerThreadHost(std::wstring_view name) : m_name(name) {}
    // May run on the worker thread, which then ends without touching the host again.
    virtual ~CXWorkerThreadHost();

    CXWorkerThreadHost(const CXWorkerThreadHost&) = delete;
    CXWorkerThreadHost& operator=(const CXWorkerThreadHost&) = delete;

    // Stops the previous run, then runs WorkerProc on a new thread and returns at once.
    void StartWorkerThread(void* argument = nullptr);
    // Asks the worker to stop and waits, without limit, until its thread has ended. On the worker
    // thread itself it raises ERROR_POSSIBLE_DEADLOCK and changes nothing.
    void StopWorkerThread();
    // Empties the worker error and clears the running flag.
    void Clear();
    void SetWorkerError(const CXException& error);

protected:
    // Runs on the worker thread. An error that escapes is logged and kept as the worker error.
    virtual void WorkerProc(void* argument) = 0;

    // Any thread may ask these.
    bool IsWorkerRunning() const { return m_running; }
    bool IsWorkerThread() const { return m_threadId == GetCurrentThreadId(); }
    bool IsStopRequested() const { return m_stopRequested; }
    // Empty unless the last run let an error escape.
    CXException GetWorkerError() const;

    // For WorkerProc. True when a stop was requested in time.
    bool WaitForStopRequest(DWORD milliseconds) const;

private:
    struct SStartRecord;

    static DWORD WINAPI WorkerThreadRunner(void* startRecord);
    // Undoes a start whose thread could not be resumed.
    void DiscardUnstartedThread() noexcept;

    const std::wstring m_name;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<bool> m_running = false;
    CXEvent m_stopEvent;

    UniqueHandle m_thread;
    std::atomic<DWORD> m_threadId = 0;
    SStartRecord* m_startRecord = nullptr;  // the worker thread's, and used on it alone

    mutable CXCOMLock m_errorLock;
    CXException m_workerError;
};
