#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace demo {

// "3.2 MB"
std::wstring SizeText(std::int64_t bytes);

// Indented and filled up to the column in which a row's text begins.
std::wstring LabelText(std::wstring_view label);

void PrintHeading(std::wstring_view heading);
void PrintRow(std::wstring_view label, std::wstring_view text);

// UTF-8.
std::string Narrow(const std::wstring& text);

}  // namespace demo
