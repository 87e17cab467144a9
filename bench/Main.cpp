#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Lines.h"
#include "standins/host/Host.h"
#include "standins/phone/Software.h"

// Times the product against a floor that makes the same calls with nothing in between, and checks
// the figures that the product must reach. With --tiny it only shows that the work is done right.
//
// Each line runs in a process of its own, started with --line and its number, so that none of them
// works in a heap that the lines before it have left full of holes.
namespace bench {
namespace {

using Measurement = std::function<Line(const Scale&)>;

const std::vector<Measurement>& Measurements() {
    static const std::vector<Measurement> lines{
        LargeCopies,
        SmallCopies,
        WalkEnum,
        RefreshEnum,
        [](const Scale& s) { return EnumPerItem(s, /*deep=*/false); },
        [](const Scale& s) { return EnumPerItem(s, /*deep=*/true); },
        RefreshCalls,
        RefreshPerItem,
        CopiesPerItem,
        CopyAfterAbort,
        RefreshPeakHeap,
        CycleGrowth,
    };
    return lines;
}

// Once everything is released: true when nothing was misused or left open.
bool Audited() {
    std::vector<std::string> findings = phone::Audit();
    for (std::string& complaint : host::TakeComplaints()) findings.push_back(std::move(complaint));
    if (host::LiveObjects() != 0) findings.emplace_back("A host object was not released.");
    for (const std::string& finding : findings) std::cerr << finding << '\n';
    return findings.empty();
}

int RunLine(const Scale& scale, std::size_t index) try {
    const Line line = Measurements().at(index)(scale);
    PrintLine(line);
    return line.reached && Audited() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "The benchmark failed: " << error.what() << '\n';
    return EXIT_FAILURE;
}

// Runs this program again for the line, and tells whether it reached its figure.
bool RunLineApart(std::size_t index, bool tiny) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, std::size(program));
    std::wstring commandLine = L'"' + std::wstring(program) + L"\" --line " +
                               std::to_wstring(index) + (tiny ? L" --tiny" : L"");
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::cerr << "The benchmark could not start a line: error " << GetLastError() << '\n';
        return false;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = EXIT_FAILURE;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return status == EXIT_SUCCESS;
}

int RunAll(bool tiny) {
    PrintHeading();
    bool reached = true;
    for (std::size_t index = 0; index < Measurements().size(); ++index) {
        reached &= RunLineApart(index, tiny);
    }
    return reached ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool tiny = std::ranges::find(arguments, "--tiny") != arguments.end();
    const auto line = std::ranges::find(arguments, "--line");
    if (line == arguments.end()) return bench::RunAll(tiny);
    if (line + 1 == arguments.end()) return EXIT_FAILURE;

    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return EXIT_FAILURE;
    const int status = bench::RunLine(tiny ? bench::kTinyScale : bench::kFullScale,
                                      std::stoul(std::string(line[1])));
    CoUninitialize();
    return status;
}
