#pragma once

#include <atomic>

// Keeps COM from unloading the library for as long as it lives.
class CComModuleLock {
public:
    CComModuleLock() { Lock(); }
    ~CComModuleLock() { Unlock(); }

    CComModuleLock(const CComModuleLock&) = delete;
    CComModuleLock& operator=(const CComModuleLock&) = delete;

    // For a lock that a client holds.
    static void Lock() { ++m_count; }
    static void Unlock() { --m_count; }

    static bool IsLocked() { return m_count != 0; }

private:
    static inline std::atomic<long> m_count;
};
