#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SRegistryKeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

// Owns an open registry key.
using UniqueRegistryKey = std::unique_ptr<HKEY__, SRegistryKeyCloser>;

struct SRegistryAccess {
    bool throwOnError = false;
    bool write = false;
    bool create = false;  // a key that cannot be created is always an error
    bool use64bitHive = false;
};

struct SRegistryValueName {
    std::wstring name;
    DWORD type;

    bool operator==(const SRegistryValueName&) const = default;
};

// The registry by full key paths: "HKEY_CURRENT_USER\Software\Quorvane". Backslashes alone
// separate the levels, and the root is spelt out in capitals. An empty value name is the key's
// default value.
class CXRegistry {
public:
    static constexpr DWORD kAnyType = MAXDWORD;

    // Empty when the key does not open and no error was asked for. An unknown root always raises.
    static UniqueRegistryKey RegOpenRegKey(std::wstring_view keyPath, SRegistryAccess access = {});

    // Environment references are left as they are. With a default, no failure is raised.
    static std::wstring GetStringValue(std::wstring_view keyPath, const std::wstring& valueName,
                                       const wchar_t* defaultText = nullptr,
                                       bool bUse64bitHive = false);
    static DWORD GetDWORDValue(std::wstring_view keyPath, const std::wstring& valueName,
                               DWORD defaultNumber, bool throwOnError = false, bool create = false);

    // Both create the keys that are missing.
    static void SetValue(std::wstring_view keyPath, const std::wstring& valueName,
                         const std::wstring& text);
    static void SetValue(std::wstring_view keyPath, const std::wstring& valueName, DWORD number);

    // Both are empty for a key that does not open.
    static std::vector<std::wstring> GetSubKeyNames(std::wstring_view keyPath);
    static std::vector<SRegistryValueName> GetValueNames(std::wstring_view keyPath,
                                                         DWORD type = kAnyType);

    // Without a value name, these two mean the key itself. Deleting what is not there is no error.
    static bool Exists(std::wstring_view keyPath, const wchar_t* valueName = nullptr,
                       bool create = false);
    static void Delete(std::wstring_view keyPath, const wchar_t* valueName = nullptr);
    // Removes the key with all that is below it. A missing key is an error, and so is a root.
    static void DeleteRecursively(std::wstring_view keyPath);
};
