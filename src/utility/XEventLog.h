#pragma once

#include <windows.h>

#include <memory>

#include "utility/XLogBase.h"

// Reports each message to the Windows event log, under the product's name.
class CXEventLog final : public CXLogBase {
public:
    void Init() noexcept override;
    void Log(CXLogLevel level, const std::wstring& text, bool force) noexcept override;
    bool IsDebugging() const noexcept override {
        return m_config.eventLogLevel >= CXLogLevel::Debug;
    }

private:
    struct SSourceCloser {
        void operator()(HANDLE source) const { DeregisterEventSource(source); }
    };

    // Tells the event viewer how to show the events. What it writes stays on the machine.
    void InitEventResources() const noexcept;

    std::unique_ptr<void, SSourceCloser> m_source;
};
