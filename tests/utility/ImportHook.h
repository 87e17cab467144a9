#pragma once

#include <windows.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <type_traits>

// Sends this program's calls of a Windows function, or those of a library that it loaded, to a
// replacement, for a scope.
template <class Function>
class ImportHook {
public:
    ImportHook(Function* original, std::type_identity_t<Function*> replacement,
               HMODULE caller = GetModuleHandleW(nullptr))
        : m_slot(SlotOf(original, caller)), m_original(original) {
        Store(replacement);
    }
    ~ImportHook() { Store(m_original); }

    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

private:
    static Function** SlotOf(Function* function, HMODULE caller) {
        auto* image = reinterpret_cast<BYTE*>(caller);
        const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
            image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
        const auto& [address, size] =
            headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
        const std::span slots(reinterpret_cast<Function**>(image + address), size / sizeof(void*));
        const auto slot = std::ranges::find(slots, function);
        if (slot == slots.end()) throw std::logic_error("the function is not imported");
        return &*slot;
    }

    void Store(Function* function) {
        DWORD protection = 0;
        VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &protection);
        *m_slot = function;
        VirtualProtect(m_slot, sizeof(void*), protection, &protection);
    }

    Function** m_slot;
    Function* m_original;
};
