#pragma once

#include "com/ComRegistryScript.h"

enum class ComScriptMode {
    // Writes every key and value. A ForceRemove key is first deleted with all that is below it.
    Register,
    // Deletes a ForceRemove key with all that is below it, and an unmarked key once it has no
    // subkey left. A key that is not there is no failure.
    Remove,
};

// Stops at the first failure and undoes nothing. A malformed script changes nothing.
HRESULT RunRegistryScript(std::wstring_view script, const ComReplacements& replacements,
                          ComScriptMode mode) noexcept;
