#include "utility/XLogging.h"

// Constants, so that they hold before any static constructor runs.
constinit const wchar_t* g_LogProductName = L"Quorvane Korvid Platform";
constinit const wchar_t* g_LogProductVersion = L"2.7.44";

// Constructed before every ordinary static object, and so destroyed after them all.
[[gnu::init_priority(101)]] CXLogging CXLogging::g_Logging;

// A thread's stay inside the logger. The locks, buffers and files under the logger log their own
// failures; a thread that comes back with one is refused.
class CXLogging::CEntry {
public:
    explicit CEntry(DWORD slot)
        : m_slot(slot), m_admitted(!TlsGetValue(slot) && TlsSetValue(slot, this)) {}
    ~CEntry() {
        if (m_admitted) TlsSetValue(m_slot, nullptr);
    }

    CEntry(const CEntry&) = delete;
    CEntry& operator=(const CEntry&) = delete;

    bool IsAdmitted() const { return m_admitted; }

private:
    DWORD m_slot;
    bool m_admitted;
};

void CXLogging::Log(CXLogLevel level, const std::wstring& text, bool force) noexcept {
    g_Logging.LogInternal(level, text, force);
}

bool CXLogging::IsDebuggingLevel() noexcept {
    return g_Logging.IsDebuggingLevelInternal();
}

void CXLogging::Init() noexcept try {
    const CXLockHolder holder(m_setUpLock);
    if (m_initialized) return;

    CXLogConfig config{.name = g_LogProductName, .version = g_LogProductVersion};
    config.ReadConfig();
    m_eventLog.SetConfig(config);
    m_fileLog.SetConfig(config);
    m_eventLog.Init();
    m_fileLog.Init();
    m_initialized = true;
} catch (...) {
    ReportLoggingFailure();
}

void CXLogging::LogInternal(CXLogLevel level, const std::wstring& text, bool force) noexcept {
    const CEntry entry(m_entrySlot);
    if (entry.IsAdmitted() && !m_initialized) Init();
    if (!entry.IsAdmitted() || !m_initialized) return OutputDebugStringW(text.c_str());

    m_eventLog.Log(level, text, force);
    m_fileLog.Log(level, text, false);
}

bool CXLogging::IsDebuggingLevelInternal() noexcept {
    if (!m_initialized) {
        const CEntry entry(m_entrySlot);
        if (entry.IsAdmitted()) Init();
    }
    return m_initialized && (m_eventLog.IsDebugging() || m_fileLog.IsDebugging());
}
