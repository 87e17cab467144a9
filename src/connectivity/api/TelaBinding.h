#pragma once

#include "connectivity/api/TelaApi.h"

// Binds the API's families at run time. The state is process-wide, and any thread may use it.

// Takes a reference on the family, and loads and initialises its module unless it is loaded.
// An attempt that fails takes its reference too.
TelaResult InitializeTelaFamily(TelaFamily family, LONG version, void* reserved) noexcept;

// Gives a reference back. The last one terminates the family and unloads its module.
TelaResult TerminateTelaFamily(TelaFamily family, DWORD argument) noexcept;

// How many loads of the family's module have begun, whether or not they succeeded; 0 before the
// first. A module of another load knows nothing of the handles and listeners of this one, or may
// number its own alike.
unsigned GetTelaLoadCount(TelaFamily family) noexcept;

// What a call does for a release or a termination that waits for the calls inside to end.
enum class TelaCallKind {
    Ordinary,
    // Lets the calls inside end, or gives back what they hold: a cancel, a close, an end, a free,
    // a listener taken away.
    Finishing,
};

// Keeps a family's module from being terminated and unloaded. Every call holds one. Hold another
// from a call that hands out memory until that memory is freed, or a release request may take it
// away in between. Pins nest, and never wait for one another. While a release or a termination
// waits, only finishing calls get one, so that the wait has an end.
class CTelaModulePin {
public:
    explicit CTelaModulePin(TelaFamily family, TelaCallKind kind = TelaCallKind::Ordinary) noexcept;
    ~CTelaModulePin();

    CTelaModulePin(const CTelaModulePin&) = delete;
    CTelaModulePin& operator=(const CTelaModulePin&) = delete;

    // Null when the family is not loaded.
    HMODULE Module() const { return m_module; }
    // The load of the module that the pin holds: a handle opened under the pin belongs to it.
    unsigned Load() const { return m_load; }

private:
    TelaFamily m_family;
    unsigned m_load = 0;
    HMODULE m_module;
};

// An export as a pointer to its true type; null when it is missing.
template <class Function>
Function* FindTelaExport(HMODULE module, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
