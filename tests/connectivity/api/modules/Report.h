#pragma once

#include <windows.h>

#include "connectivity/api/TelaResult.h"

#define MODULE_EXPORT extern "C" __declspec(dllexport)

// Tells the test program what has happened in a module, and returns the program's answer.
inline TelaResult Report(const char* event) {
    const FARPROC hook = GetProcAddress(GetModuleHandleW(nullptr), "OnModuleEvent");
    return reinterpret_cast<TelaResult (*)(const char*)>(reinterpret_cast<void*>(hook))(event);
}
