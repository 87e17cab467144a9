/*
 * Starts a child process that inherits handles, waits for it up to kDeadlineMs and hands back its
 * exit code. A second helper builds paths next to the running executable.
 */
#include "tests/support/Program.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/Signal.h"

DWORD RunProgram(std::wstring commandLine) {
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets the by-value copy's own buffer.
    EXPECT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &started))
        << commandLine;
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);

    if (WaitForSingleObject(process.get(), kDeadlineMs) == WAIT_TIMEOUT) {
        ADD_FAILURE() << commandLine << " hangs";
        TerminateProcess(process.get(), WAIT_TIMEOUT);
    }
    // Stays WAIT_FAILED when no process was started, because GetExitCodeProcess then fails and
    // leaves it alone.
    DWORD exitCode = WAIT_FAILED;
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}

std::wstring BesideTestProgram(const std::wstring& fileName) {
    wchar_t program[MAX_PATH]{};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).replace_filename(fileName);
}
