#pragma once

#include <windows.h>

#include <string>

#include "utility/XException.h"

// The system's message for a Win32 error or an HRESULT. Language 0 is the user's default.
std::wstring GetSystemErrorText(DWORD code, DWORD language = 0);

// A failed system call as an error to throw: the system's text, and the code as an HRESULT.
// Takes a Win32 error or an HRESULT.
CXException SystemError(DWORD code, Here where = {});

// The same for the calling thread's last error.
CXException LastSystemError(Here where = {});

// A failed call of the C runtime as an error to throw: the runtime's text, and errno as the code.
CXException LastRuntimeError(Here where = {});

inline void CheckHResult(HRESULT result, Here where = {}) {
    if (FAILED(result)) throw SystemError(result, where);
}
