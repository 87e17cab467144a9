#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "utility/XEventLog.h"
#include "utility/XFileLog.h"
#include "utility/XLock.h"

// What the process logs under. Static texts, read once, at the first use of the logger.
extern const wchar_t* g_LogProductName;
extern const wchar_t* g_LogProductVersion;

// The one logger of the process; code logs through a CXLogRecord. It configures itself at its first
// use, and any thread may use it at any time, static constructors and destructors included. It
// never throws: its own failures go to the debugger output.
class CXLogging {
public:
    static void Log(CXLogLevel level, const std::wstring& text, bool force = false) noexcept;
    // True when a back end takes debug messages. Ask before building a costly one.
    static bool IsDebuggingLevel() noexcept;

private:
    class CEntry;

    CXLogging() = default;
    ~CXLogging() { TlsFree(m_entrySlot); }

    void Init() noexcept;
    void LogInternal(CXLogLevel level, const std::wstring& text, bool force) noexcept;
    bool IsDebuggingLevelInternal() noexcept;

    static CXLogging g_Logging;

    CXEventLog m_eventLog;
    CXFileLog m_fileLog;
    std::atomic<bool> m_initialized = false;
    CXMutexLock m_setUpLock;
    const DWORD m_entrySlot = TlsAlloc();  // set for the threads that are inside the logger
};
