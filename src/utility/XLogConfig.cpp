#include "utility/XLogConfig.h"

#include <windows.h>

#include "utility/XFileUtilities.h"
#include "utility/XRegistry.h"

namespace {

constexpr std::wstring_view kLoggingKey = L"HKEY_CURRENT_USER\\Software\\Quorvane\\Logging\\";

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
    file = ExpandEnvironmentText(CXRegistry::GetStringValue(key, L"File", L""));
    ReadNumber(key, L"FileMaxSize", fileMaxSize);
} catch (...) {
    SetDefaults();
}
