#include "tests/utility/FreshProcess.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Signal.h"

namespace {

// Holds the function's offset in the program, which is the same in every process.
constexpr const wchar_t* kActionVariable = L"FRESH_PROCESS_ACTION";
// Not 0, which a process that never ran the function would give too.
constexpr DWORD kPassed = 42;

UINT_PTR ProgramAddress() {
    return reinterpret_cast<UINT_PTR>(GetModuleHandleW(nullptr));
}

// In the new process, runs the function in place of the tests.
class ActionRunner : public testing::Environment {
    void SetUp() override {
        const wchar_t* offset = _wgetenv(kActionVariable);
        if (!offset) return;
        reinterpret_cast<void (*)()>(ProgramAddress() + std::stoul(offset))();
        std::exit(testing::UnitTest::GetInstance()->Failed() ? EXIT_FAILURE : kPassed);
    }
};

[[maybe_unused]] const auto* const kRunner = testing::AddGlobalTestEnvironment(new ActionRunner);

}  // namespace

FreshProcess::FreshProcess(void (*action)()) {
    const UINT_PTR offset = reinterpret_cast<UINT_PTR>(action) - ProgramAddress();
    SetEnvironmentVariableW(kActionVariable, std::to_wstring(offset).c_str());

    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    wchar_t commandLine[] = L"tests --gtest_brief=1";
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    EXPECT_TRUE(CreateProcessW(program, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &started));
    SetEnvironmentVariableW(kActionVariable, nullptr);
    CloseHandle(started.hThread);
    m_process.reset(started.hProcess);
}

FreshProcess::~FreshProcess() {
    if (WaitForSingleObject(m_process.get(), kDeadlineMs) != WAIT_OBJECT_0) {
        TerminateProcess(m_process.get(), EXIT_FAILURE);
        ADD_FAILURE() << "the process did not end";
        return;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(m_process.get(), &exitCode);
    EXPECT_EQ(exitCode, kPassed) << "the process failed";
}
