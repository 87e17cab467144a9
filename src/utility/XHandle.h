#pragma once

#include <windows.h>

#include <memory>

struct SHandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// Owns a kernel handle.
using UniqueHandle = std::unique_ptr<void, SHandleCloser>;

// Takes over what a Win32 call returned; both of its marks of failure give an empty owner.
inline UniqueHandle AdoptHandle(HANDLE handle) {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}
