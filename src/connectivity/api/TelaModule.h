#pragma once

#include "connectivity/api/TelaApi.h"

// Where a family's module is found, and what starts and ends it.
struct STelaFamilyNames {
    const char* registryValue;
    const char* fallbackModule;
    const char* initialize;
    const char* terminate;
};

// Loads the module that the registry names, or else the fallback. Null when neither loads.
HMODULE LoadTelaModule(const STelaFamilyNames& names);

inline constexpr DWORD kTelaOptionNoWatcher = 1;

// The options in the registry; 0 when there are none.
DWORD GetTelaOptions();
