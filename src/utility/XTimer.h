#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utility/XLogRecord.h"

// Times a scope, and logs the time when it is above the threshold: as information, or else as a
// debug line, which costs two readings of the clock while debugging is off.
class CXTimer {
public:
    explicit CXTimer(std::wstring_view name, double thresholdMs = 0.0, bool infoLevel = false);
    ~CXTimer() { Stop(); }

    CXTimer(const CXTimer&) = delete;
    CXTimer& operator=(const CXTimer&) = delete;

    // Measures anew, under this name.
    void Start(std::wstring_view name);
    // The milliseconds since the start; 0.0 when it was stopped before.
    double Stop() noexcept;

private:
    CXLogRecord m_record;
    double m_thresholdMs;
    std::wstring m_name;
    std::int64_t m_start = 0;
    bool m_stopped = false;
};
