#include "connectivity/api/TelaModule.h"

#include <optional>

namespace {

constexpr char kSettingsKey[] = R"(SOFTWARE\Telabridge\API\)";

// Gives the value's type, or nothing when it is missing or larger than the buffer.
std::optional<DWORD> ReadSetting(const char* name, void* buffer, DWORD size) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = REG_NONE;
    const LSTATUS status =
        RegQueryValueExA(key, name, nullptr, &type, static_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::optional(type) : std::nullopt;
}

HMODULE LoadRegisteredModule(const char* valueName) {
    char path[MAX_PATH]{};
    // A value need not end in a NUL of its own, so one that fills the buffer may not have fitted.
    const bool found = ReadSetting(valueName, path, sizeof path) && path[MAX_PATH - 1] == '\0';
    return found ? LoadLibraryA(path) : nullptr;
}

}  // namespace

HMODULE LoadTelaModule(const STelaFamilyNames& names) {
    const HMODULE module = LoadRegisteredModule(names.registryValue);
    return module ? module : LoadLibraryA(names.fallbackModule);
}

DWORD GetTelaOptions() {
    DWORD options = 0;
    return ReadSetting("Options", &options, sizeof options) == DWORD{REG_DWORD} ? options : 0;
}
