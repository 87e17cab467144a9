#include "utility/XLogRecord.h"

#include "utility/XLogging.h"
#include "utility/XText.h"

void CXLogRecord::Print(const wchar_t* format, ...) const noexcept {
    if (!IsEnabled()) return;
    va_list arguments;
    va_start(arguments, format);
    try {
        CXLogging::Log(m_level, FormatTextV(format, arguments), m_force);
    } catch (...) {
        ReportLoggingFailure();
    }
    va_end(arguments);
}

bool CXLogRecord::IsEnabled() const noexcept {
    return m_level < CXLogLevel::Debug || CXLogging::IsDebuggingLevel();
}
