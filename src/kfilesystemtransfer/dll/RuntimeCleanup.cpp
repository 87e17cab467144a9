// The C++ runtime is linked into the library, and was written for programs, which end only once.
// Each time it is loaded it sets memory aside for exceptions and takes a thread-local slot, of
// which a process has about a thousand. This file gives both back when the library is unloaded.

#include <windows.h>

#include <atomic>

// NOLINTBEGIN(bugprone-reserved-identifier): the runtime's own names, which no header declares
namespace __gnu_cxx {
void __freeres() noexcept;
}
// NOLINTEND(bugprone-reserved-identifier)

// The linker's --wrap sends the library's calls of these two imports through the hooks below.
extern decltype(&TlsAlloc) const kSystemTlsAlloc asm("___real__imp__TlsAlloc@0");
extern decltype(&TlsFree) const kSystemTlsFree asm("___real__imp__TlsFree@4");
extern decltype(&TlsAlloc) const kTlsAllocHook asm("___wrap__imp__TlsAlloc@0");
extern decltype(&TlsFree) const kTlsFreeHook asm("___wrap__imp__TlsFree@4");

namespace {

constexpr DWORD kSlotCount = TLS_MINIMUM_AVAILABLE + 1024;

std::atomic<bool> slotIsOurs[kSlotCount];

DWORD WINAPI TakeSlot() {
    const DWORD slot = kSystemTlsAlloc();
    if (slot < kSlotCount) slotIsOurs[slot] = true;
    return slot;
}

BOOL WINAPI GiveSlotBack(DWORD slot) {
    if (slot < kSlotCount) slotIsOurs[slot] = false;
    return kSystemTlsFree(slot);
}

struct SRuntimeCleanup {
    ~SRuntimeCleanup() {
        __gnu_cxx::__freeres();
        for (DWORD slot = 0; slot < kSlotCount; ++slot) {
            if (slotIsOurs[slot]) GiveSlotBack(slot);
        }
    }
};

// Built before every other static object, so that it is destroyed after them.
[[gnu::init_priority(101)]] const SRuntimeCleanup runtimeCleanup;

}  // namespace

decltype(&TlsAlloc) const kTlsAllocHook = TakeSlot;
decltype(&TlsFree) const kTlsFreeHook = GiveSlotBack;
