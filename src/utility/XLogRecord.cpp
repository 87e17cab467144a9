#include "utility/XLogRecord.h"

#include <windows.h>

#include "utility/XText.h"

void CXLogRecord::Print(const wchar_t* format, ...) const noexcept {
    if (m_level >= CXLogLevel::Debug && !m_force) return;
    va_list arguments;
    va_start(arguments, format);
    OutputDebugStringW(FormatTextV(format, arguments).c_str());
    va_end(arguments);
}

bool CXLogRecord::IsEnabled() const noexcept {
    return m_level < CXLogLevel::Debug;
}
