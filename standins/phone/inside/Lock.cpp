#include "standins/phone/inside/Lock.h"

namespace phone {
namespace {

SRWLOCK g_lock = SRWLOCK_INIT;
CONDITION_VARIABLE g_changed = CONDITION_VARIABLE_INIT;

}  // namespace

Locked::Locked() {
    AcquireSRWLockExclusive(&g_lock);
}

Locked::~Locked() {
    ReleaseSRWLockExclusive(&g_lock);
}

Unlocked::Unlocked() {
    ReleaseSRWLockExclusive(&g_lock);
}

Unlocked::~Unlocked() {
    AcquireSRWLockExclusive(&g_lock);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        SleepConditionVariableSRW(&g_changed, &g_lock, timeoutMs - elapsed, 0);
    }
    return true;
}

void WakeWaiters() {
    WakeAllConditionVariable(&g_changed);
}

}  // namespace phone
