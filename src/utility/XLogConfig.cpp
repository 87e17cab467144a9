#include "utility/XLogConfig.h"

#include <windows.h>

#include "utility/XRegistry.h"

namespace {

constexpr std::wstring_view kLoggingKey = L"HKEY_CURRENT_USER\\Software\\Quorvane\\Logging\\";

std::wstring ExpandVariables(const std::wstring& text) {
    std::wstring expanded(ExpandEnvironmentStringsW(text.c_str(), nullptr, 0), L'\0');
    ExpandEnvironmentStringsW(text.c_str(), expanded.data(), expanded.size());
    return expanded.substr(0, expanded.find(L'\0'));
}

template <class Setting>
void ReadNumber(const std::wstring& key, const wchar_t* valueName, Setting& setting) {
    setting = static_cast<Setting>(
        CXRegistry::GetDWORDValue(key, valueName, static_cast<DWORD>(setting)));
}

}  // namespace

void CXLogConfig::SetDefaults() noexcept {
    *this = {.name = name, .version = version};
}

void CXLogConfig::ReadConfig() noexcept try {
    SetDefaults();
    const std::wstring key = std::wstring(kLoggingKey) + name;
    ReadNumber(key, L"EventLogLevel", eventLogLevel);
    ReadNumber(key, L"FileLogLevel", fileLogLevel);
    file = ExpandVariables(CXRegistry::GetStringValue(key, L"File", L""));
    ReadNumber(key, L"FileMaxSize", fileMaxSize);
} catch (...) {
    SetDefaults();
}
