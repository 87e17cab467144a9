#pragma once

#include <windows.h>

// Holds a slim lock for a scope. The binding holds its locks for a few instructions only, and
// never across a call into a module or the loader.
class CTelaLockHolder {
public:
    explicit CTelaLockHolder(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~CTelaLockHolder() { ReleaseSRWLockExclusive(&m_lock); }

    CTelaLockHolder(const CTelaLockHolder&) = delete;
    CTelaLockHolder& operator=(const CTelaLockHolder&) = delete;

    // Lets go of the lock until the condition is woken. False when the time ran out.
    bool Wait(CONDITION_VARIABLE& condition, DWORD timeoutMs = INFINITE) {
        return SleepConditionVariableSRW(&condition, &m_lock, timeoutMs, 0);
    }

    // Lets go of the lock while the action runs. The action must not throw.
    template <class Action>
    void RunUnlocked(Action action) {
        ReleaseSRWLockExclusive(&m_lock);
        action();
        AcquireSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK& m_lock;
};
