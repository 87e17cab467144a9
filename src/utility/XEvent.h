#pragma once

#include <windows.h>

#include <string_view>

#include "utility/XHandle.h"

// A Win32 event. Init comes first; it and Close must not race with another call.
class CXEvent {
public:
    // Events of one name are one event in this session. An empty name gives an unnamed one.
    void Init(bool manualReset, bool initialState, std::wstring_view name = {});
    void Close() { m_event.reset(); }

    void Set() const { SetEvent(m_event.get()); }
    void Reset() const { ResetEvent(m_event.get()); }
    // True when the event was signalled in time.
    bool WaitForEvent(DWORD milliseconds) const;

private:
    UniqueHandle m_event;
};
