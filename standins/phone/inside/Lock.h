#pragma once

#include <windows.h>

#include <functional>

// One lock guards the whole stand-in, and everything in this folder expects it to be held. It is
// let go around rules, callbacks and the PC's files.
namespace phone {

inline constexpr DWORD kDeadlineMs = 30'000;

class Locked {
public:
    Locked();
    ~Locked();

    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

class Unlocked {
public:
    Unlocked();
    ~Unlocked();

    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;
};

// Lets go of the lock while it waits. False when the time has passed.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDeadlineMs);
// To be called after changing what someone may be waiting for.
void WakeWaiters();

}  // namespace phone
