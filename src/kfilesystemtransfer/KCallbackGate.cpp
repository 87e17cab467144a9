#include "kfilesystemtransfer/KCallbackGate.h"

#include "com/ComLock.h"

void CKCallbackGate::Close() {
    const CComScopedLock lock(m_lock);
    m_closed = true;
}

void CKCallbackGate::WaitUntilEmpty() {
    const CComScopedLock lock(m_lock);
    while (m_inside > 0) SleepConditionVariableSRW(&m_emptied, &m_lock, INFINITE, 0);
}

bool CKCallbackGate::Enter() {
    const CComScopedLock lock(m_lock);
    if (!m_closed) ++m_inside;
    return !m_closed;
}

void CKCallbackGate::Leave() {
    const CComScopedLock lock(m_lock);
    if (--m_inside == 0) WakeAllConditionVariable(&m_emptied);
}
