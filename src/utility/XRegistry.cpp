#include "utility/XRegistry.h"

#include <algorithm>
#include <iterator>

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"

namespace {

constexpr wchar_t kSeparator = L'\\';
constexpr DWORD kKeyNameCapacity = 256;
constexpr DWORD kValueNameCapacity = 16384;
constexpr std::wstring_view kKeyParameter = L"Registry key";

// Null for an unknown name.
HKEY RootNamed(std::wstring_view name) {
    if (name == L"HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
    if (name == L"HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
    if (name == L"HKEY_CURRENT_CONFIG") return HKEY_CURRENT_CONFIG;
    if (name == L"HKEY_USERS") return HKEY_USERS;
    if (name == L"HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
    return nullptr;
}

std::wstring_view WithoutOuterSeparators(std::wstring_view path) {
    return TrimText(path, {&kSeparator, 1});
}

// Takes the outermost level off the path, which is empty after its last level.
std::wstring TakeLevel(std::wstring_view& path) {
    path = WithoutOuterSeparators(path);
    std::wstring level(path.substr(0, path.find(kSeparator)));
    path.remove_prefix(level.size());
    return level;
}

std::wstring PathBelow(std::wstring_view keyPath, std::wstring_view name) {
    return std::wstring(keyPath).append(1, kSeparator).append(name);
}

CXException RegistryError(LSTATUS status, const SXError& operation, std::wstring_view path,
                          Here where = {}) {
    return SystemError(status, where).AddError(operation, where).AddParameter(kKeyParameter, path);
}

LSTATUS OpenLevel(HKEY parent, const std::wstring& name, REGSAM rights, bool create, HKEY& key) {
    if (!create) return RegOpenKeyExW(parent, name.c_str(), 0, rights, &key);
    return RegCreateKeyExW(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights,
                           nullptr, &key, nullptr);
}

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

std::wstring QueryText(HKEY key, const std::wstring& valueName, Here where = {}) {
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &bytes);
    const bool isText = status == ERROR_SUCCESS && IsTextType(type);
    std::wstring text(isText ? bytes / sizeof(wchar_t) : 0, L'\0');

    bytes = text.size() * sizeof(wchar_t);
    status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(text.data()), &bytes);
    if (status != ERROR_SUCCESS) throw SystemError(status, where);

    text.resize(bytes / sizeof(wchar_t));
    const bool terminated = text.empty() || text.back() == L'\0';
    if (!IsTextType(type) || bytes % sizeof(wchar_t) != 0 || !terminated) {
        throw SystemError(ERROR_INVALID_DATA, where);
    }
    return text.substr(0, text.find(L'\0'));
}

LSTATUS QueryNumber(HKEY key, const std::wstring& valueName, DWORD& number) {
    DWORD type = REG_NONE;
    DWORD bytes = sizeof number;
    const LSTATUS status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(&number), &bytes);
    // A shorter value would leave the rest of the number as it was.
    const bool isNumber = type == REG_DWORD && bytes == sizeof number;
    return status == ERROR_SUCCESS && !isNumber ? ERROR_INVALID_DATA : status;
}

void WriteValue(std::wstring_view keyPath, const std::wstring& valueName, DWORD type,
                const void* data, DWORD bytes, Here where = {}) {
    const auto key = CXRegistry::RegOpenRegKey(keyPath, {.write = true, .create = true});
    const LSTATUS status = RegSetValueExW(key.get(), valueName.c_str(), 0, type,
                                          static_cast<const BYTE*>(data), bytes);
    if (status == ERROR_SUCCESS) return;
    throw RegistryError(status, XErrorCode::WriteRegistryValue, PathBelow(keyPath, valueName),
                        where);
}

}  // namespace

UniqueRegistryKey CXRegistry::RegOpenRegKey(std::wstring_view keyPath, SRegistryAccess access) try {
    std::wstring_view rest = keyPath;
    UniqueRegistryKey key(RootNamed(TakeLevel(rest)));
    if (!key) throw CXException(XErrorCode::InvalidParameter);

    while (!rest.empty()) {
        const std::wstring level = TakeLevel(rest);
        REGSAM rights = KEY_READ;
        if (access.write && rest.empty()) rights |= KEY_WRITE;
        if (access.use64bitHive) rights |= KEY_WOW64_64KEY;

        HKEY below = nullptr;
        const LSTATUS status = OpenLevel(key.get(), level, rights, access.create, below);
        if (status != ERROR_SUCCESS) {
            if (!access.throwOnError && !access.create) return nullptr;
            throw RegistryError(status, XErrorCode::OpenRegistryKey, keyPath);
        }
        key.reset(below);
    }
    return key;
} catch (...) {
    RethrowTraced();
}

std::wstring CXRegistry::GetStringValue(std::wstring_view keyPath, const std::wstring& valueName,
                                        const wchar_t* defaultText, bool bUse64bitHive) try {
    try {
        const auto key =
            RegOpenRegKey(keyPath, {.throwOnError = !defaultText, .use64bitHive = bUse64bitHive});
        return key ? QueryText(key.get(), valueName) : defaultText;
    } catch (...) {
        if (defaultText) return defaultText;
        throw CaptureTraced()
            .AddError(XErrorCode::ReadRegistryValue)
            .AddParameter(kKeyParameter, PathBelow(keyPath, valueName))
            .AddParameter(L"bUse64bitHive", bUse64bitHive ? L"1" : L"0");
    }
} catch (...) {
    RethrowTraced();
}

DWORD CXRegistry::GetDWORDValue(std::wstring_view keyPath, const std::wstring& valueName,
                                DWORD defaultNumber, bool throwOnError, bool create) try {
    const auto key = RegOpenRegKey(keyPath, {.throwOnError = throwOnError, .create = create});
    if (!key) return defaultNumber;

    DWORD number = 0;
    const LSTATUS status = QueryNumber(key.get(), valueName, number);
    if (status == ERROR_SUCCESS) return number;
    throw RegistryError(status, XErrorCode::ReadRegistryValue, PathBelow(keyPath, valueName));
} catch (...) {
    if (!throwOnError) return defaultNumber;
    RethrowTraced();
}

void CXRegistry::SetValue(std::wstring_view keyPath, const std::wstring& valueName,
                          const std::wstring& text) try {
    WriteValue(keyPath, valueName, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
} catch (...) {
    RethrowTraced();
}

void CXRegistry::SetValue(std::wstring_view keyPath, const std::wstring& valueName,
                          DWORD number) try {
    WriteValue(keyPath, valueName, REG_DWORD, &number, sizeof number);
} catch (...) {
    RethrowTraced();
}

std::vector<std::wstring> CXRegistry::GetSubKeyNames(std::wstring_view keyPath) try {
    const auto key = RegOpenRegKey(keyPath);
    std::vector<std::wstring> names;
    wchar_t name[kKeyNameCapacity];
    for (DWORD index = 0; key; ++index) {
        DWORD length = std::size(name);
        const LSTATUS status =
            RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
} catch (...) {
    RethrowTraced();
}

std::vector<SRegistryValueName> CXRegistry::GetValueNames(std::wstring_view keyPath,
                                                          DWORD type) try {
    const auto key = RegOpenRegKey(keyPath);
    std::vector<SRegistryValueName> values;
    std::wstring name(kValueNameCapacity, L'\0');
    for (DWORD index = 0; key; ++index) {
        DWORD length = name.size();
        DWORD found = REG_NONE;
        const LSTATUS status = RegEnumValueW(key.get(), index, name.data(), &length, nullptr,
                                             &found, nullptr, nullptr);
        if (status != ERROR_SUCCESS) break;
        if (type == kAnyType || type == found) values.push_back({name.substr(0, length), found});
    }
    return values;
} catch (...) {
    RethrowTraced();
}

bool CXRegistry::Exists(std::wstring_view keyPath, const wchar_t* valueName, bool create) try {
    if (!RegOpenRegKey(keyPath, {.create = create})) return false;
    if (!valueName) return true;
    return std::ranges::any_of(GetValueNames(keyPath), [&](const SRegistryValueName& value) {
        return EqualsAsciiNoCase(value.name, valueName);
    });
} catch (...) {
    RethrowTraced();
}

void CXRegistry::Delete(std::wstring_view keyPath, const wchar_t* valueName) try {
    if (!Exists(keyPath, valueName)) return;
    if (!valueName) return DeleteRecursively(keyPath);

    const auto key = RegOpenRegKey(keyPath, {.write = true});
    const LSTATUS status = RegDeleteValueW(key.get(), valueName);
    if (status == ERROR_SUCCESS) return;
    throw RegistryError(status, XErrorCode::DeleteRegistryValue, PathBelow(keyPath, valueName));
} catch (...) {
    RethrowTraced();
}

void CXRegistry::DeleteRecursively(std::wstring_view keyPath) try {
    const std::wstring path(WithoutOuterSeparators(keyPath));
    const size_t split = path.rfind(kSeparator);
    if (split == std::wstring::npos) throw CXException(XErrorCode::InvalidParameter);

    for (const std::wstring& name : GetSubKeyNames(path)) DeleteRecursively(PathBelow(path, name));
    for (const SRegistryValueName& value : GetValueNames(path)) Delete(path, value.name.c_str());

    const auto parent = RegOpenRegKey(path.substr(0, split), {.write = true});
    const LSTATUS status = RegDeleteKeyW(parent.get(), path.substr(split + 1).c_str());
    if (status == ERROR_SUCCESS) return;
    throw RegistryError(status, XErrorCode::DeleteRegistryKey, keyPath);
} catch (...) {
    RethrowTraced();
}
