#pragma once

#include <windows.h>

#include <string>

// Runs a command line to its end and gives its exit code. A program that cannot be started, or
// outlasts the deadline, fails the test.
DWORD RunProgram(std::wstring commandLine);

// The full path of a file that lies beside the test program.
std::wstring BesideTestProgram(const std::wstring& fileName);
