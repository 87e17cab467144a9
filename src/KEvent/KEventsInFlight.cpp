/*
 * Keeps a linked list of the scopes now sending events, guarded by one lock, and tells whether the
 * caller belongs to one of them, by its thread or by COM's logical thread.
 */
#include "KEvent/KEventsInFlight.h"

#include <objbase.h>

#include "com/ComLock.h"

namespace {

constexpr GUID kUnknownThread{};

// COM hands this identifier on with every call that crosses apartments.
GUID GetLogicalThread() {
    GUID id{};
    return SUCCEEDED(CoGetCurrentLogicalThreadId(&id)) ? id : kUnknownThread;
}

}  // namespace

CKEventsInFlight::CScope::CScope(CKEventsInFlight& events)
    : m_events(events), m_thread(GetCurrentThreadId()), m_logicalThread(GetLogicalThread()) {
    const CComScopedLock lock(m_events.m_lock);
    m_next = m_events.m_first;
    m_events.m_first = this;
}

CKEventsInFlight::CScope::~CScope() {
    const CComScopedLock lock(m_events.m_lock);
    // Scopes of different threads can end in any order, so the entry may lie anywhere in the list.
    CScope** link = &m_events.m_first;
    while (*link != this) link = &(*link)->m_next;
    *link = m_next;
}

bool CKEventsInFlight::IncludesCaller() const {
    const DWORD thread = GetCurrentThreadId();
    const GUID logicalThread = GetLogicalThread();

    const CComScopedLock lock(m_lock);
    for (const CScope* scope = m_first; scope; scope = scope->m_next) {
        if (scope->m_thread == thread) return true;
        // Without the first test, two failed lookups would pass for the same logical thread.
        if (logicalThread != kUnknownThread && scope->m_logicalThread == logicalThread) return true;
    }
    return false;
}
