#pragma once

#include <windows.h>

// The events that one object is sending at this moment, and who sends them. The entries live on
// the senders' stacks, so an event costs no allocation.
class CKEventsInFlight {
public:
    // Marks the calling thread as sending an event until the scope ends.
    class CScope {
    public:
        explicit CScope(CKEventsInFlight& events);
        ~CScope();

        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        friend CKEventsInFlight;

        CKEventsInFlight& m_events;
        const DWORD m_thread;
        const GUID m_logicalThread;
        CScope* m_next = nullptr;
    };

    // True on a sending thread, and on a thread of another apartment that serves a call of one.
    bool IncludesCaller() const;

private:
    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    CScope* m_first = nullptr;
};
