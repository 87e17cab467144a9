#pragma once

#include <windows.h>

#include "utility/XHandle.h"

// How long a test waits for something that must happen.
inline constexpr DWORD kDeadlineMs = 30'000;

// Lets one thread of a test wait for another. Once set, it stays set.
class Signal {
public:
    void Set() const { SetEvent(m_event.get()); }
    bool IsSet() const { return WaitForSingleObject(m_event.get(), 0) == WAIT_OBJECT_0; }
    // For a wait on it and on other handles at once.
    HANDLE Handle() const { return m_event.get(); }
    // False when the deadline passed.
    [[nodiscard]] bool Wait() const {
        return WaitForSingleObject(m_event.get(), kDeadlineMs) == WAIT_OBJECT_0;
    }

private:
    UniqueHandle m_event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};
