#include <map>
#include <regex>

#include "tests/support/Signal.h"
#include "tests/utility/ImportHook.h"
#include "tests/utility/LogFixture.h"
#include "utility/XEvent.h"
#include "utility/XLogging.h"
#include "utility/XRegistry.h"
#include "utility/XScopeExit.h"

namespace {

using XLogging = LogFixture;

void Log(int level, const wchar_t* text = L"text") {
    CXLogRecord(static_cast<CXLogLevel>(level)).Print(L"%s", text);
}

TEST_F(XLogging, SendsOnlyErrorsWarningsAndForcedMessagesToTheEventLogByDefault) {
    InFreshProcess([] {
        for (int level = 1; level <= 5; ++level) Log(level, L"one\ntwo");
        CXLogRecord(CXLogLevel::Info, true).Print(L"%s\n%s", L"one", L"two");
        // Formatting this would crash.
        CXLogRecord(CXLogLevel::Debug).Print(L"%s", reinterpret_cast<wchar_t*>(1));

        const std::wstring text = L"Logging test 2.7.44 (XLib 0.8.713)\n\none\ntwo";
        EXPECT_EQ(events, (std::vector<Event>{{EVENTLOG_ERROR_TYPE, text},
                                              {EVENTLOG_WARNING_TYPE, text},
                                              {EVENTLOG_INFORMATION_TYPE, text}}));
        EXPECT_EQ(debuggerOutput, Lines{});
        EXPECT_FALSE(CXLogging::IsDebuggingLevel());
    });
}

TEST_F(XLogging, SendsTheEventLogTheLevelsUpToItsSetting) {
    Set(L"EventLogLevel", 0);
    InFreshProcess([] {
        for (int level = 1; level <= 5; ++level) Log(level);
        EXPECT_EQ(events.size(), 0U);
        EXPECT_FALSE(CXLogging::IsDebuggingLevel());
    });
    Set(L"EventLogLevel", 4);
    InFreshProcess([] {
        for (int level = 1; level <= 5; ++level) Log(level);
        const std::wstring text = L"Logging test 2.7.44 (XLib 0.8.713)\n\ntext";
        EXPECT_EQ(events, (std::vector<Event>{{EVENTLOG_ERROR_TYPE, text},
                                              {EVENTLOG_WARNING_TYPE, text},
                                              {EVENTLOG_INFORMATION_TYPE, text},
                                              {EVENTLOG_INFORMATION_TYPE, text}}));
        EXPECT_TRUE(CXLogging::IsDebuggingLevel());
    });
}

TEST_F(XLogging, WritesEachMessageUpToTheFileLevelWithItsTimeLevelAndThread) {
    LogToFile(4);
    InFreshProcess([] {
        Log(3, L"Gr\u00FC\u00DFe\nto\rall\r\n");
        Log(4, std::to_wstring(GetCurrentThreadId()).c_str());
        Log(5);
        EXPECT_TRUE(CXLogging::IsDebuggingLevel());
        EXPECT_TRUE(events.empty());
    });
    const Lines lines = LoggedLines();
    ASSERT_EQ(lines.size(), 5U);
    const std::wregex debugLine(LR"(.*\d{4}.* \[DEBUG     \] TID:(\d+) : \1)");
    EXPECT_TRUE(Contains(lines[0], L" [INFO      ] TID:")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(L" : Gr\u00FC\u00DFe"));
    EXPECT_EQ(Lines(&lines[1], &lines[4]), (Lines{L"to", L"all", L""}));
    EXPECT_TRUE(std::regex_match(lines[4], debugLine)) << lines[4];
}

TEST_F(XLogging, WritesALevelThatHasNoNameAsItsNumber) {
    LogToFile(1000);
    InFreshProcess([] {
        for (const int level : {5, 6, -1}) Log(level);
    });
    const Lines lines = LoggedLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(Contains(lines[0], L"[STACKTRACE]"));
    EXPECT_TRUE(Contains(lines[1], L"[6         ]"));
    EXPECT_TRUE(Contains(lines[2], L"[-1        ]"));
}

TEST_F(XLogging, KeepsOneOlderFileWhenTheFileOutgrowsItsLimit) {
    LogToFile(3);
    Set(L"FileMaxSize", 0);
    InFreshProcess([] {
        for (const wchar_t* text : {L"first", L"second", L"third"}) Log(3, text);
    });
    EXPECT_EQ(LoggedTexts(), Lines{L"third"});
    EXPECT_EQ(LoggedTexts(L"logs\\app_old.log"), Lines{L"second"});
}

TEST_F(XLogging, TakesANumberWithoutItsFourBytesForNoSetting) {
    LogToFile(3);
    const std::wstring subKey = kSettingsKey.substr(kSettingsKey.find(L'\\') + 1);
    for (const wchar_t* setting : {L"EventLogLevel", L"FileMaxSize"}) {
        ASSERT_EQ(
            RegSetKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), setting, REG_DWORD, nullptr, 0), 0);
    }
    InFreshProcess([] {
        for (const wchar_t* text : {L"first", L"second"}) Log(3, text);
        Log(1, L"failure");
        EXPECT_EQ(events.size(), 1U);
    });
    EXPECT_EQ(LoggedTexts(), (Lines{L"first", L"second", L"failure"}));
}

TEST_F(XLogging, TakesALimitAboveTheLargestSignedNumberAsASize) {
    LogToFile(3);
    for (const DWORD limit : {0x80000000UL, 0xFFFFFFFFUL}) {
        Set(L"FileMaxSize", limit);
        InFreshProcess([] {
            for (const wchar_t* text : {L"first", L"second"}) Log(3, text);
            EXPECT_EQ(debuggerOutput, Lines{});
        });
    }
    EXPECT_EQ(LoggedTexts(), (Lines{L"first", L"second", L"first", L"second"}));
    EXPECT_FALSE(std::filesystem::exists(folder / L"logs\\app_old.log"));
}

TEST_F(XLogging, AppendsToAFileThatCannotBeRolledOverAndTellsTheDebugger) {
    LogToFile(3);
    Set(L"FileMaxSize", 0);
    InFreshProcess([] { Log(3, L"first"); });
    {
        // As another program may hold it: open, but not to be deleted or renamed.
        const UniqueHandle holder = AdoptHandle(CreateFileW(
            (folder / L"logs\\app.log").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holder);
        InFreshProcess([] {
            for (const wchar_t* text : {L"second", L"third"}) Log(3, text);
            ASSERT_EQ(debuggerOutput.size(), 2U);
            EXPECT_TRUE(debuggerOutput[0].starts_with(
                L"Error in logging function CXFileLog::RollOver : \n"))
                << debuggerOutput[0];
        });
    }
    EXPECT_EQ(LoggedTexts(), (Lines{L"first", L"second", L"third"}));

    InFreshProcess([] { Log(3, L"fourth"); });
    EXPECT_EQ(LoggedTexts(), Lines{L"fourth"});
    EXPECT_EQ(LoggedTexts(L"logs\\app_old.log"), (Lines{L"first", L"second", L"third"}));
}

TEST_F(XLogging, TellsTheDebuggerOfAFileThatCannotBeWrittenAndStillReportsTheEvent) {
    LogToFile(2, L"no-folder.log");
    InFreshProcess([] {
        Log(2);
        EXPECT_EQ(events.size(), 1U);
        ASSERT_EQ(debuggerOutput.size(), 1U);
        EXPECT_TRUE(
            debuggerOutput[0].starts_with(L"Error in logging function CXFileLog::Log : \n"));
    });
}

BOOL WINAPI FailToRelease(HANDLE /*mutex*/) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
}

TEST_F(XLogging, IsNotEnteredAgainByTheFailureOfItsOwnLocks) {
    LogToFile(2);
    InFreshProcess([] {
        const ImportHook hook(ReleaseMutex, FailToRelease);
        Log(2);
        EXPECT_EQ(events.size(), 1U);
        // The set-up lock, then the file lock.
        ASSERT_EQ(debuggerOutput.size(), 2U);
        EXPECT_TRUE(Contains(debuggerOutput[1], L"CXMutexLock::Unlock"));
    });
    EXPECT_EQ(LoggedTexts(), Lines{L"text"});
}

constexpr size_t kLinesPerProcess = 400;

// Logs numbered lines of one letter, as soon as the other process is ready to do the same.
template <wchar_t letter, wchar_t other>
void LogBesideAnotherProcess() {
    CXEvent ready;
    CXEvent otherReady;
    ready.Init(true, false, std::wstring(L"logger ") + letter);
    otherReady.Init(true, false, std::wstring(L"logger ") + other);
    CXLogging::IsDebuggingLevel();
    ready.Set();
    ASSERT_TRUE(otherReady.WaitForEvent(kDeadlineMs));
    for (size_t length = 1; length <= kLinesPerProcess; ++length) {
        Log(3, std::wstring(length, letter).c_str());
    }
}

TEST_F(XLogging, LeavesWholeLinesWhenTwoProcessesShareTheFile) {
    LogToFile(3);
    {
        const auto first = InFreshProcess([] { LogBesideAnotherProcess<L'a', L'b'>(); });
        const auto second = InFreshProcess([] { LogBesideAnotherProcess<L'b', L'a'>(); });
    }
    std::map<wchar_t, size_t> counts;
    for (const std::wstring& text : LoggedTexts()) {
        ASSERT_EQ(text, std::wstring(++counts[text[0]], text[0]));
    }
    EXPECT_EQ(counts, (decltype(counts){{L'a', kLinesPerProcess}, {L'b', kLinesPerProcess}}));
}

constexpr const wchar_t* kLogFromStatics = L"LOG_FROM_STATIC_OBJECT";

struct StaticLogger {
    StaticLogger() { LogIfAsked(L"constructed"); }
    ~StaticLogger() { LogIfAsked(L"destroyed"); }

    static void LogIfAsked(const wchar_t* text) {
        if (GetEnvironmentVariableW(kLogFromStatics, nullptr, 0) == 0) return;
        g_LogProductName = LogFixture::kProduct;
        Log(3, text);
    }
};

// As early and as late as the order of linking could make any static object.
[[gnu::init_priority(65534)]] const StaticLogger g_staticLogger;

TEST_F(XLogging, ServesTheConstructorsAndDestructorsOfStaticObjects) {
    LogToFile(3);
    SetEnvironmentVariableW(kLogFromStatics, L"1");
    InFreshProcess([] { Log(3, L"running"); });
    SetEnvironmentVariableW(kLogFromStatics, nullptr);
    EXPECT_EQ(LoggedTexts(), (Lines{L"constructed", L"running", L"destroyed"}));
}

TEST_F(XLogging, RegistersAMessageModuleThatWindowsAccepts) {
    InFreshProcess([] { Log(1); });
    const std::wstring path = folder / L"XEventMessages.dll";
    EXPECT_EQ(CXRegistry::GetStringValue(kEventSourceKey, L"EventMessageFile"), path);
    EXPECT_EQ(CXRegistry::GetDWORDValue(kEventSourceKey, L"TypesSupported", 0), 7U);
    EXPECT_EQ(BytesOf(path).size(), 1536U);

    for (const DWORD loadAs : {LOAD_LIBRARY_AS_DATAFILE, 0}) {
        const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, loadAs);
        ASSERT_TRUE(module) << loadAs;
        const ScopeExit unload([&] { FreeLibrary(module); });
        void* insertions[] = {const_cast<wchar_t*>(L"the text")};
        wchar_t message[32]{};
        FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, module, 1, 0,
                       message, std::size(message), reinterpret_cast<va_list*>(insertions));
        EXPECT_STREQ(message, L"the text\r\n") << loadAs;
    }
}

TEST_F(XLogging, LeavesAnExistingMessageModuleAsItIs) {
    const std::wstring path = folder.Write(L"XEventMessages.dll", "in use");
    InFreshProcess([] { Log(1); });
    EXPECT_EQ(BytesOf(path), "in use");
}

}  // namespace
