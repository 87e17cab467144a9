#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

// Text primitives that raise no errors of their own, so that the error type can stand on them.
// None of them depends on the C locale, which belongs to the host.

inline constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r";

// The text of a pointer that may be null.
inline std::wstring_view TextOrEmpty(const wchar_t* text) {
    return text ? text : L"";
}

// printf with the Windows meaning: "%s" takes a wide string.
std::wstring FormatText(const wchar_t* format, ...);
std::wstring FormatTextV(const wchar_t* format, va_list arguments);

// Decodes text of a code page; 0 is the system's.
std::wstring WidenText(std::string_view text, unsigned codePage = 0);

std::wstring_view TrimText(std::wstring_view text, std::wstring_view characters = kWhiteSpace);
std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);
std::wstring ToLower(std::wstring_view text);
std::wstring ToUpper(std::wstring_view text);

bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
// Only the letters A to Z are folded.
bool EqualsAsciiNoCase(std::wstring_view a, std::wstring_view b);

// The decimal number that the text begins with, after white space and a sign; 0 when there is none.
// An integer beyond the 64-bit range gives the nearest limit.
std::int64_t LeadingInteger(std::wstring_view text);
// A number too large for a double is NaN, which is neither above nor below any number, so that it
// counts as none; one too small for it is 0.
double LeadingReal(std::wstring_view text);
