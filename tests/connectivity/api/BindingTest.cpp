#include "tests/connectivity/api/BindingTest.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

constexpr char kMakerKey[] = R"(SOFTWARE\Telabridge)";
constexpr char kApiKey[] = R"(SOFTWARE\Telabridge\API)";

std::atomic<BindingTest*> g_test = nullptr;

void DeleteKeys() {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kApiKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kMakerKey);
}

}  // namespace

extern "C" __declspec(dllexport) TelaResult OnModuleEvent(const char* event) {
    BindingTest* const test = g_test;
    return test ? test->OnModuleEvent(event) : kTelaOk;
}

BindingTest::BindingTest() {
    DeleteKeys();
    Register("VOLAPI", "Probe.dll");
    Register("HUBAPI", "Probe.dll");
    g_test = this;
}

BindingTest::~BindingTest() {
    for (const TelaFamily family : {TelaFamily::GLUEAPI, TelaFamily::HUBAPI, TelaFamily::VOLAPI,
                                    TelaFamily::MEDAPI, TelaFamily::ReplAPI}) {
        while (TerminateTelaFamily(family, 0) == kTelaOk) {
        }
    }
    g_test = nullptr;
    DeleteKeys();
}

std::filesystem::path BindingTest::PathOf(const char* module) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).replace_filename(module);
}

void BindingTest::Register(const char* family, const char* module) {
    SetValue(family, REG_SZ, PathOf(module).string() + '\0');
}

void BindingTest::SetValue(const char* name, DWORD type, std::string_view bytes) {
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, kApiKey, name, type, bytes.data(), bytes.size()),
              ERROR_SUCCESS);
}

void BindingTest::Request(const wchar_t* request) {
    const UniqueHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, request));
    ASSERT_TRUE(event && SetEvent(event.get())) << "Nobody watches.";
}

void BindingTest::OnNext(const std::string& event, std::function<TelaResult()> action) {
    const std::lock_guard lock(m_mutex);
    m_actions[event] = std::move(action);
}

void BindingTest::HoldNext(const std::string& event, const Gate& gate) {
    OnNext(event, [&gate] {
        gate.reached.Set();
        return gate.opened.Wait() ? kTelaOk : kTelaTimeout;
    });
}

TelaResult BindingTest::OnModuleEvent(const std::string& event) {
    std::unique_lock lock(m_mutex);
    m_events.push_back(event);
    m_changed.notify_all();
    const auto action = m_actions.extract(event);
    lock.unlock();
    return action ? action.mapped()() : kTelaOk;
}

Events BindingTest::TakeEvents() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_events, {});
}

bool BindingTest::Await(const std::string& event) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kDeadlineMs),
                              [&] { return std::ranges::count(m_events, event) > 0; });
}
