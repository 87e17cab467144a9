#pragma once

#include "utility/XLogConfig.h"
#include "utility/XSourcePosition.h"

// A back end of the logger. It is configured and initialised once; then any thread may log.
class CXLogBase {
public:
    virtual void Init() noexcept {}
    // A forced message is written whatever its level.
    virtual void Log(CXLogLevel level, const std::wstring& text, bool force) noexcept = 0;
    virtual void SetConfig(const CXLogConfig& config) { m_config = config; }
    virtual bool IsDebugging() const noexcept = 0;

protected:
    ~CXLogBase() = default;

    CXLogConfig m_config;
};

// How the logger ends an exception of its own, inside a `catch (...)`: on the debugger output.
void ReportLoggingFailure(Here where = {}) noexcept;
