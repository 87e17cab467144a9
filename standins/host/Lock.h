#pragma once

#include <windows.h>

#include <atomic>

namespace host {

// A lock for std::lock_guard, cheap enough to give one to every item. Nothing waits while holding
// it. Under Wine the system's slim lock costs as much as all the rest of a property access.
class Lock {
public:
    void lock() {
        while (m_taken.test_and_set(std::memory_order_acquire)) SwitchToThread();
    }
    void unlock() { m_taken.clear(std::memory_order_release); }

private:
    std::atomic_flag m_taken;
};

}  // namespace host
