#include "utility/XEventLog.h"

#include "utility/XEventMessageModule.h"
#include "utility/XFile.h"
#include "utility/XFileUtilities.h"
#include "utility/XRegistry.h"
#include "utility/XScopeExit.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"

namespace {

constexpr std::wstring_view kEventSourcesKey =
    L"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\EventLog\\Application\\";
constexpr DWORD kTypesSupported =
    EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;
constexpr const wchar_t* kMessageModuleName = L"XEventMessages.dll";
constexpr const wchar_t* kLibraryVersion = L"0.8.713";

WORD EventTypeOf(CXLogLevel level) {
    if (level == CXLogLevel::Error) return EVENTLOG_ERROR_TYPE;
    if (level == CXLogLevel::Warning) return EVENTLOG_WARNING_TYPE;
    return EVENTLOG_INFORMATION_TYPE;
}

void WriteMessageModule(const std::wstring& path) {
    const std::vector<BYTE> module = BuildEventMessageModule();
    CXFile file;
    file.Open(path, true);
    // A short module would stay for good: one that exists is never written again.
    ScopeExit discard([&] {
        file.Close();
        DeleteFileW(path.c_str());
    });
    const size_t written = file.WriteBytes(module.data(), module.size());
    if (written != module.size()) throw SystemError(ERROR_WRITE_FAULT);
    discard.Dismiss();
}

}  // namespace

void CXEventLog::Init() noexcept {
    m_source.reset();
    InitEventResources();
    m_source.reset(RegisterEventSourceW(nullptr, m_config.name));
}

void CXEventLog::Log(CXLogLevel level, const std::wstring& text, bool force) noexcept try {
    if (!force && (level > m_config.eventLogLevel || !m_source)) return;
    const std::wstring message = FormatText(L"%s %s (XLib %s)\n\n%s", m_config.name,
                                            m_config.version, kLibraryVersion, text.c_str());
    const wchar_t* insertion = message.c_str();
    if (!ReportEventW(m_source.get(), EventTypeOf(level), 0, kEventMessageId, nullptr, 1, 0,
                      &insertion, nullptr)) {
        OutputDebugStringW(FormatText(L"ReportEvent failed, error: %d", GetLastError()).c_str());
    }
} catch (...) {
    ReportLoggingFailure();
}

void CXEventLog::InitEventResources() const noexcept try {
    const std::wstring key = std::wstring(kEventSourcesKey) + m_config.name;
    const std::wstring module =
        CXFileUtilities::ConcatPathname(CXFileUtilities::GetTempDirectory(), kMessageModuleName);
    CXRegistry::SetValue(key, L"EventMessageFile", module);
    CXRegistry::SetValue(key, L"TypesSupported", kTypesSupported);
    if (!CXFileUtilities::FileExists(module)) WriteMessageModule(module);
} catch (...) {
    OutputDebugStringW(L"CXEventLog: Failed to create event source file and registry resources");
}
