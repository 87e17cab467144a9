#pragma once

#include <windows.h>

// Holds a slim lock for a scope. The lock is not re-entrant.
class CComScopedLock {
public:
    explicit CComScopedLock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~CComScopedLock() { ReleaseSRWLockExclusive(&m_lock); }

    CComScopedLock(const CComScopedLock&) = delete;
    CComScopedLock& operator=(const CComScopedLock&) = delete;

private:
    SRWLOCK& m_lock;
};
