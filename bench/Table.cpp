#include "bench/Table.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace bench {

std::wstring RatioText(double ratio) {
    std::wostringstream text;
    text << std::fixed << std::setprecision(2) << ratio << L" x";
    return text.str();
}

std::wstring SizeText(std::int64_t bytes) {
    constexpr std::int64_t kMegabyte = 1 << 20;
    if (bytes % kMegabyte == 0) return std::to_wstring(bytes / kMegabyte) + L" MB";
    return std::to_wstring(bytes >> 10) + L" KB";
}

bool PrintTable(const std::vector<Line>& lines) {
    const auto row = [](std::wstring_view work, std::wstring_view measured,
                        std::wstring_view target, std::wstring_view verdict) {
        std::wcout << L"| " << work << L" | " << measured << L" | " << target << L" | " << verdict
                   << L" |\n";
    };
    row(L"work", L"measured", L"must reach", L"");
    row(L"---", L"---", L"---", L"---");
    for (const Line& line : lines) {
        row(line.work, line.measured, line.target, line.reached ? L"reached" : L"MISSED");
    }
    std::wcout << std::flush;
    return std::ranges::all_of(lines, &Line::reached);
}

}  // namespace bench
