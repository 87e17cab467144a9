/*
 * Formats sizes and labels and writes the demo's console rows, whose texts line up because
 * PrintRow and the progress line share LabelText.
 */
#include "standins/demo/Text.h"

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace demo {
namespace {

constexpr std::wstring_view kIndent = L"  ";
constexpr std::size_t kTextColumn = 13;

}  // namespace

std::wstring SizeText(std::int64_t bytes) {
    constexpr double kUnitStep = 1024;
    constexpr const wchar_t* kUnits[] = {L"KB", L"MB", L"GB"};
    double amount = static_cast<double>(bytes) / kUnitStep;
    std::size_t unit = 0;
    // 1,572,864 bytes are 1536 KB, which becomes "1.5 MB". GB is the last unit, so larger amounts
    // just grow: 5 TB reads "5120.0 GB".
    for (; amount >= kUnitStep && unit + 1 < std::size(kUnits); ++unit) amount /= kUnitStep;

    std::wostringstream text;
    text << std::fixed << std::setprecision(1) << amount << L' ' << kUnits[unit];
    return text.str();
}

std::wstring LabelText(std::wstring_view label) {
    std::wstring text = std::wstring(kIndent).append(label);
    // This also cuts: after the indent, 11 characters of a label remain.
    text.resize(kTextColumn, L' ');
    return text;
}

void PrintHeading(std::wstring_view heading) {
    std::wcout << L'\n' << heading << std::endl;
}

void PrintRow(std::wstring_view label, std::wstring_view text) {
    if (text.empty()) {
        std::wcout << kIndent << label << std::endl;
    } else {
        std::wcout << LabelText(label) << text << std::endl;
    }
}

std::string Narrow(const std::wstring& text) {
    return std::filesystem::path(text).string();
}

}  // namespace demo
