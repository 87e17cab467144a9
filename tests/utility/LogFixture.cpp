#include "tests/utility/LogFixture.h"

#include <cstring>

#include "tests/utility/ImportHook.h"
#include "utility/XLogging.h"
#include "utility/XRegistry.h"

const std::wstring LogFixture::kSettingsKey =
    LR"(HKEY_CURRENT_USER\Software\Quorvane\Logging\)" + std::wstring(kProduct);
const std::wstring LogFixture::kEventSourceKey =
    LR"(HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\EventLog\Application\)" +
    std::wstring(kProduct);

LogFixture::LogFixture() : m_outermostNewKey(kSettingsKey) {
    for (std::wstring key = kSettingsKey; !CXRegistry::Exists(key); key.resize(key.rfind(L'\\'))) {
        m_outermostNewKey = key;
    }
    SetEnvironmentVariableW(L"TMP", folder.Path().c_str());
}

LogFixture::~LogFixture() {
    SetEnvironmentVariableW(L"TMP", m_temporaryFolder.c_str());
    CXRegistry::Delete(m_outermostNewKey);
    CXRegistry::Delete(kEventSourceKey);
}

void LogFixture::Set(const wchar_t* setting, DWORD value) {
    CXRegistry::SetValue(kSettingsKey, setting, value);
}

void LogFixture::LogToFile(DWORD level, const wchar_t* file) {
    Set(L"FileLogLevel", level);
    CXRegistry::SetValue(kSettingsKey, L"File", file);
}

Lines LogFixture::LoggedLines(const wchar_t* file) const {
    const std::string bytes = BytesOf(folder / file);
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE"));
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));

    Lines lines;
    for (size_t begin = 1; begin < text.size();) {
        const size_t end = std::min(text.find(L"\r\n", begin), text.size());
        EXPECT_LT(end, text.size()) << "the last line is not ended";
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

Lines LogFixture::LoggedTexts(const wchar_t* file) const {
    constexpr std::wstring_view kEndOfHeading = L" : ";
    Lines lines = LoggedLines(file);
    for (std::wstring& line : lines) {
        const size_t end = line.find(kEndOfHeading);
        if (end != std::wstring::npos) line.erase(0, end + kEndOfHeading.size());
    }
    return lines;
}

void LogFixture::RunWatched(void (*action)()) {
    struct Watcher {
        static BOOL WINAPI Report(HANDLE source, WORD type, WORD /*category*/, DWORD id,
                                  PSID /*user*/, WORD count, DWORD /*size*/, LPCWSTR* texts,
                                  void* /*data*/) {
            EXPECT_TRUE(source && id == 1 && count == 1);
            events.push_back({type, texts[0]});
            return TRUE;
        }
        static void WINAPI Output(LPCWSTR text) { debuggerOutput.emplace_back(text); }
    };
    const ImportHook eventLog(ReportEventW, Watcher::Report);
    const ImportHook debugger(OutputDebugStringW, Watcher::Output);
    g_LogProductName = kProduct;
    action();
}
