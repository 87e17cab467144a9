#pragma once

#include <windows.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connectivity/api/TelaStubs.h"
#include "tests/support/Signal.h"

inline constexpr wchar_t kReleaseRequest[] = L"Global\\9D14093C-8B2C-49aa-A328-35C1BDB2BC15";
inline constexpr wchar_t kReloadRequest[] = L"Global\\8427ACED-9495-4cb7-A13D-B98012DF6654";

using Events = std::vector<std::string>;

// Stops a module's call until the test lets it go on.
struct Gate {
    Signal reached;
    Signal opened;
};

// Registers the probe module for VOLAPI and HUBAPI, and hears what happens in it: calls such as
// "VOLAPI_Initialize(32)", and "unloaded".
class BindingTest : public testing::Test {
public:
    TelaResult OnModuleEvent(const std::string& event);

protected:
    BindingTest();
    ~BindingTest() override;

    static std::filesystem::path PathOf(const char* module);
    static void Register(const char* family, const char* module);
    static void SetValue(const char* name, DWORD type, std::string_view bytes);
    static void Request(const wchar_t* request);

    // Runs inside the module's next such call, and gives that call's result.
    void OnNext(const std::string& event, std::function<TelaResult()> action);
    void HoldNext(const std::string& event, const Gate& gate);

    // Everything since the last TakeEvents.
    Events TakeEvents();
    [[nodiscard]] bool Await(const std::string& event);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Events m_events;
    std::map<std::string, std::function<TelaResult()>> m_actions;
};
