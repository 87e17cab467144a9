#pragma once

#include <windows.h>

#include <atomic>
#include <string_view>

#include "utility/XHandle.h"

// Something that a CXLockHolder can hold for a scope.
class CXLock {
public:
    // True when the lock was taken.
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;

protected:
    ~CXLock() = default;
};

// A critical section: locks inside one process, and recursively for the thread that holds it.
class CXCOMLock final : public CXLock {
public:
    CXCOMLock();
    ~CXCOMLock();

    CXCOMLock(const CXCOMLock&) = delete;
    CXCOMLock& operator=(const CXCOMLock&) = delete;

    bool Lock() override;
    void Unlock() override;

private:
    CRITICAL_SECTION m_section{};
};

// A recursive Win32 mutex. Without Init, the first Lock creates an unnamed one.
class CXMutexLock final : public CXLock {
public:
    CXMutexLock() = default;
    ~CXMutexLock();

    CXMutexLock(const CXMutexLock&) = delete;
    CXMutexLock& operator=(const CXMutexLock&) = delete;

    // Locks of one name share a mutex: in this session, or when global on the whole machine.
    // An empty name gives an unnamed mutex. Must not race with another call.
    void Init(std::wstring_view name, bool global);
    // Waits without limit. A mutex whose owner died counts as taken.
    bool Lock() override;
    // A failure is logged, not raised.
    void Unlock() noexcept override;
    // Releases the mutex once if it is held, and closes it.
    void Clear() noexcept;

private:
    // The first Lock's: an unnamed mutex. Of those that racing threads create, the first is kept.
    void Init();

    std::atomic<HANDLE> m_mutex = nullptr;  // owned
    std::atomic<bool> m_held = false;
};

// Holds a lock for a scope. A failure to give it back is logged, not raised.
class CXLockHolder {
public:
    explicit CXLockHolder(CXLock& lock) : m_lock(lock), m_taken(lock.Lock()) {}
    ~CXLockHolder();

    CXLockHolder(const CXLockHolder&) = delete;
    CXLockHolder& operator=(const CXLockHolder&) = delete;

private:
    CXLock& m_lock;
    bool m_taken;
};

// A slim lock that many threads may hold together, or one alone. A thread that holds it may take
// it shared once more only while no thread waits to hold it alone.
class CXSharedLock {
public:
    enum class Mode { Shared, Alone };

    // Holds the lock for a scope.
    class CHolder {
    public:
        CHolder(CXSharedLock& lock, Mode mode) : m_lock(lock.m_lock), m_mode(mode) {
            if (m_mode == Mode::Shared) {
                AcquireSRWLockShared(&m_lock);
            } else {
                AcquireSRWLockExclusive(&m_lock);
            }
        }
        ~CHolder() {
            if (m_mode == Mode::Shared) {
                ReleaseSRWLockShared(&m_lock);
            } else {
                ReleaseSRWLockExclusive(&m_lock);
            }
        }

        CHolder(const CHolder&) = delete;
        CHolder& operator=(const CHolder&) = delete;

    private:
        SRWLOCK& m_lock;
        const Mode m_mode;
    };

    CXSharedLock() = default;
    CXSharedLock(const CXSharedLock&) = delete;
    CXSharedLock& operator=(const CXSharedLock&) = delete;

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};
