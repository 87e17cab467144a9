/*
 * Flattens a registry subtree into a map by recursion. ReadKey enters a key with an empty text,
 * lets ReadValues fill in its values, then does the same for each subkey.
 */
#include "tests/support/RegistryTree.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kCapacity = 1024;

void ReadValues(HKEY key, const std::wstring& path, RegistryTree& tree) {
    for (DWORD index = 0;; ++index) {
        wchar_t name[kCapacity]{};
        // One element more than the call is told of, so a string stored without its null is still
        // terminated.
        wchar_t text[kCapacity + 1]{};
        DWORD nameLength = kCapacity;
        DWORD size = kCapacity * sizeof(wchar_t);
        DWORD type = REG_NONE;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
            return;
        }
        EXPECT_EQ(type, DWORD{REG_SZ}) << path << '@' << name;
        // The default value has an empty name and replaces the text that ReadKey entered; "Size"
        // below "Sub" becomes "Sub@Size".
        tree[nameLength == 0 ? path : path + L'@' + name] = text;
    }
}

void ReadKey(HKEY parent, const wchar_t* name, const std::wstring& path, RegistryTree& tree) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    tree[path] = L"";
    ReadValues(key, path, tree);
    wchar_t subkey[kCapacity];
    for (DWORD index = 0; RegEnumKeyW(key, index, subkey, kCapacity) == ERROR_SUCCESS; ++index) {
        // The root's path is empty, so its children get no leading backslash: "Sub", then
        // "Sub\Deeper".
        ReadKey(key, subkey, path.empty() ? subkey : path + L'\\' + subkey, tree);
    }
    RegCloseKey(key);
}

}  // namespace

RegistryTree ReadRegistryTree(HKEY root, const std::wstring& path) {
    RegistryTree tree;
    ReadKey(root, path.c_str(), L"", tree);
    return tree;
}
