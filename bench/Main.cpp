#include <windows.h>

#include <objbase.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "bench/Lines.h"
#include "standins/host/Host.h"
#include "standins/phone/Software.h"

// Times the product against a floor that makes the same calls with nothing in between, and checks
// the figures that the product must reach. With --tiny it only shows that the work is done right.
namespace bench {
namespace {

// Once everything is released: true when nothing was misused or left open.
bool Audited() {
    std::vector<std::string> findings = phone::Audit();
    for (std::string& complaint : host::TakeComplaints()) findings.push_back(std::move(complaint));
    if (host::LiveObjects() != 0) findings.emplace_back("A host object was not released.");
    for (const std::string& finding : findings) std::cerr << finding << '\n';
    return findings.empty();
}

int Run(const Scale& scale) try {
    const std::vector<std::function<Line(const Scale&)>> lines{
        LargeCopies,
        SmallCopies,
        WalkEnum,
        RefreshEnum,
        [](const Scale& s) { return EnumPerItem(s, /*deep=*/false); },
        [](const Scale& s) { return EnumPerItem(s, /*deep=*/true); },
        RefreshCalls,
        CopyAfterAbort,
        RefreshPeakHeap,
        CycleGrowth,
    };
    PrintHeading();
    bool reached = true;
    for (const auto& measure : lines) {
        const Line line = measure(scale);
        PrintLine(line);
        reached &= line.reached;
    }
    return reached && Audited() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "The benchmark failed: " << error.what() << '\n';
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    const bool tiny = argc > 1 && std::string_view(argv[1]) == "--tiny";
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return EXIT_FAILURE;
    const int status = bench::Run(tiny ? bench::kTinyScale : bench::kFullScale);
    CoUninitialize();
    return status;
}
