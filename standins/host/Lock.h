#pragma once

#include <windows.h>

namespace host {

// A lock of four bytes for std::lock_guard, cheap enough to give one to every item.
class Lock {
public:
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

}  // namespace host
