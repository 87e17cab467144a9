#pragma once

#include <windows.h>

#include "tests/support/Signal.h"

// Waits for a state that nothing signals. False when the deadline passed.
template <class Condition>
[[nodiscard]] bool Eventually(Condition holds) {
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
    while (!holds()) {
        if (GetTickCount64() > deadline) return false;
        Sleep(1);
    }
    return true;
}
