#pragma once

#include <cstdint>

// Lower is more severe.
enum class CXLogLevel : std::int32_t { None, Error, Warning, Info, Debug, StackTrace };

// The way all code logs: CXLogRecord(CXLogLevel::Debug).Print(L"%s\n", text).
class CXLogRecord {
public:
    // A forced message goes to the event log whatever its level.
    explicit CXLogRecord(CXLogLevel level, bool force = false) : m_level(level), m_force(force) {}

    // Takes a format as FormatText does. A debug message is not even formatted unless debugging
    // is on.
    void Print(const wchar_t* format, ...) const noexcept;
    // False for a debug message while debugging is off: its arguments are not worth building.
    bool IsEnabled() const noexcept;

private:
    CXLogLevel m_level;
    bool m_force;
};
