#include "utility/XThreadName.h"

#include <windows.h>

#include <iterator>

namespace {

// Debuggers watch for this exception and read the name from its arguments.
constexpr DWORD kThreadNameException = 0x406D1388;
constexpr ULONG_PTR kThreadNameRecord = 0x1000;
constexpr ULONG_PTR kCallingThread = 0xFFFFFFFF;

constexpr size_t kMaxNameLength = 31;
constexpr size_t kMaxBytesPerCharacter = 3;

LONG WINAPI IgnoreThreadName(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == kThreadNameException
               ? EXCEPTION_CONTINUE_EXECUTION
               : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void AnnounceThreadName(std::wstring_view name) noexcept {
    name = name.substr(0, kMaxNameLength);
    char narrow[kMaxNameLength * kMaxBytesPerCharacter + 1]{};
    WideCharToMultiByte(CP_THREAD_ACP, 0, name.data(), name.size(), narrow, sizeof narrow - 1,
                        nullptr, nullptr);
    const ULONG_PTR arguments[] = {kThreadNameRecord, reinterpret_cast<ULONG_PTR>(narrow),
                                   kCallingThread, 0};

    // First in line, so that no handler of the host takes the exception for a crash.
    void* handler = AddVectoredExceptionHandler(TRUE, IgnoreThreadName);
    if (!handler) return;
    RaiseException(kThreadNameException, 0, std::size(arguments), arguments);
    RemoveVectoredExceptionHandler(handler);
}
