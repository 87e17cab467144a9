#include "com/ComRegistrar.h"

#include <memory>
#include <type_traits>

namespace {

using Mark = SComRegistryKey::Mark;
using Keys = std::vector<SComRegistryKey>;

struct SKeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, SKeyCloser>;

LSTATUS ForEach(LSTATUS (*action)(HKEY, const SComRegistryKey&), HKEY parent, const Keys& keys) {
    for (const SComRegistryKey& key : keys) {
        if (const LSTATUS error = action(parent, key)) return error;
    }
    return ERROR_SUCCESS;
}

LSTATUS UnlessMissing(LSTATUS error) {
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

LSTATUS DeleteTree(HKEY parent, const SComRegistryKey& key) {
    return UnlessMissing(RegDeleteTreeW(parent, key.name.c_str()));
}

LSTATUS WriteValue(HKEY key, const SComRegistryKey::SValue& value) {
    return RegSetValueExW(key, value.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.text.c_str()),
                          (value.text.size() + 1) * sizeof(wchar_t));
}

LSTATUS RegisterKey(HKEY parent, const SComRegistryKey& key) {
    if (key.mark == Mark::ForceRemove) {
        if (const LSTATUS error = DeleteTree(parent, key)) return error;
    }
    HKEY opened = nullptr;
    if (const LSTATUS error = RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, 0,
                                              KEY_READ | KEY_WRITE, nullptr, &opened, nullptr)) {
        return error;
    }
    const UniqueKey owner(opened);
    for (const auto& value : key.values) {
        if (const LSTATUS error = WriteValue(opened, value)) return error;
    }
    return ForEach(RegisterKey, opened, key.subkeys);
}

LSTATUS RemoveKey(HKEY parent, const SComRegistryKey& key) {
    if (key.mark == Mark::ForceRemove) return DeleteTree(parent, key);

    HKEY opened = nullptr;
    if (const LSTATUS error = RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ, &opened)) {
        return UnlessMissing(error);
    }
    const UniqueKey owner(opened);
    if (const LSTATUS error = ForEach(RemoveKey, opened, key.subkeys)) return error;
    if (key.mark == Mark::NoRemove) return ERROR_SUCCESS;

    DWORD subkeysLeft = 0;
    const LSTATUS error = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeysLeft, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return error || subkeysLeft > 0 ? error : RegDeleteKeyW(parent, key.name.c_str());
}

}  // namespace

HRESULT RunRegistryScript(std::wstring_view script, const ComReplacements& replacements,
                          ComScriptMode mode) noexcept {
    std::vector<SComRegistryTree> trees;
    if (const HRESULT parsed = ParseRegistryScript(script, replacements, trees); FAILED(parsed)) {
        return parsed;
    }
    const auto action = mode == ComScriptMode::Register ? RegisterKey : RemoveKey;
    for (const auto& [root, keys] : trees) {
        if (const LSTATUS error = ForEach(action, root, keys)) return HRESULT_FROM_WIN32(error);
    }
    return S_OK;
}
