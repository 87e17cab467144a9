#include "bench/Table.h"

#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

namespace bench {

// With a third digit, so that a figure that misses its limit never reads as the limit itself.
std::wstring RatioText(double ratio) {
    std::wostringstream text;
    text << std::fixed << std::setprecision(3) << ratio << L" x";
    return text.str();
}

std::wstring SizeText(std::int64_t bytes) {
    constexpr std::int64_t kMegabyte = 1 << 20;
    if (bytes % kMegabyte == 0) return std::to_wstring(bytes / kMegabyte) + L" MB";
    return std::to_wstring(bytes >> 10) + L" KB";
}

namespace {

void PrintRow(std::wstring_view work, std::wstring_view measured, std::wstring_view target,
              std::wstring_view verdict) {
    std::wcout << L"| " << work << L" | " << measured << L" | " << target << L" | " << verdict
               << L" |" << std::endl;
}

}  // namespace

void PrintHeading() {
    PrintRow(L"work", L"measured", L"must reach", L"");
    PrintRow(L"---", L"---", L"---", L"---");
}

void PrintLine(const Line& line) {
    PrintRow(line.work, line.measured, line.target, line.reached ? L"reached" : L"MISSED");
}

}  // namespace bench
