#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/utility/FreshProcess.h"

using Lines = std::vector<std::wstring>;

inline bool Contains(std::wstring_view text, std::wstring_view part) {
    return text.find(part) != std::wstring_view::npos;
}

// The logger reads its settings once in a process, so whatever is to log runs in a fresh one, under
// a product name and with a temporary folder of the test's own.
class LogFixture : public testing::Test {
public:
    static constexpr const wchar_t* kProduct = L"Logging test";
    static const std::wstring kSettingsKey;
    static const std::wstring kEventSourceKey;

protected:
    struct Event {
        WORD type;
        std::wstring text;

        bool operator==(const Event&) const = default;
    };

    LogFixture();
    ~LogFixture() override;

    static void Set(const wchar_t* setting, DWORD value);
    // Sends the messages up to the level to the file that LoggedLines reads.
    static void LogToFile(DWORD level, const wchar_t* file = L"%TMP%\\logs\\app.log");
    // Without their line breaks. A file without the UTF-16 mark fails the test.
    Lines LoggedLines(const wchar_t* file = L"logs\\app.log") const;
    // The lines without their time, level and thread.
    Lines LoggedTexts(const wchar_t* file = L"logs\\app.log") const;

    // Starts a lambda that captures nothing; unless the result is kept, also waits for it.
    template <class Action>
    static FreshProcess InFreshProcess(Action /*action*/) {
        return FreshProcess([] { RunWatched(Action()); });
    }

    // In the fresh process: what has gone to the event log and to the debugger.
    static inline std::vector<Event> events;
    static inline Lines debuggerOutput;

    TempFolder folder;

private:
    static void RunWatched(void (*action)());

    std::wstring m_temporaryFolder = std::filesystem::temp_directory_path();
    std::wstring m_outermostNewKey;
};
