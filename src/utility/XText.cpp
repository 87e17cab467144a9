#include "utility/XText.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace {

bool IsAscii(wchar_t character) {
    return character < 0x80;
}

wchar_t AsciiLower(wchar_t character) {
    return character >= L'A' && character <= L'Z' ? character - L'A' + L'a' : character;
}

std::wstring MapCase(std::wstring_view text, DWORD mapping) {
    std::wstring mapped(text);
    LCMapStringW(LOCALE_INVARIANT, mapping, text.data(), text.size(), mapped.data(), mapped.size());
    return mapped;
}

// The start of the text in the form that std::from_chars reads: narrow, with no plus sign.
std::string NumberPrefix(std::wstring_view text) {
    text = TrimText(text);
    if (text.starts_with(L'+') && !text.starts_with(L"+-")) text.remove_prefix(1);
    text = text.substr(0, text.find_first_not_of(L"0123456789+-.eE"));
    return std::string(text.begin(), text.end());
}

// Whether a number that std::from_chars found beyond the range of a double lies above it rather
// than below: whether, once its exponent is applied, its first significant digit stands left of
// the decimal point.
bool IsAboveRange(std::string_view number) {
    const size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view significand = number.substr(0, exponentAt);
    const size_t point = std::min(significand.find('.'), significand.size());
    const size_t first = significand.find_first_of("123456789");
    if (first == std::string_view::npos) return false;

    // 1 for the units, 0 for the tenths.
    const auto place = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(first) +
                       (first > point ? 1 : 0);
    const std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
    return LeadingInteger(std::wstring(exponent.begin(), exponent.end())) > -place;
}

}  // namespace

std::wstring FormatText(const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = FormatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::wstring FormatTextV(const wchar_t* format, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    const int length = _vscwprintf(format, measured);
    va_end(measured);

    std::wstring text(std::max(length, 0), L'\0');
    _vsnwprintf(text.data(), text.size(), format, arguments);
    return text;
}

std::wstring WidenText(std::string_view text, unsigned codePage) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(
        MultiByteToWideChar(codePage, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

std::wstring_view TrimText(std::wstring_view text, std::wstring_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::wstring_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) + 1 - first);
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
    if (from.empty()) return std::wstring(text);
    std::wstring replaced;
    for (size_t at = text.find(from); at != std::wstring_view::npos; at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

std::wstring ToLower(std::wstring_view text) {
    if (!std::ranges::all_of(text, IsAscii)) return MapCase(text, LCMAP_LOWERCASE);
    std::wstring lower(text);
    std::ranges::transform(lower, lower.begin(), AsciiLower);
    return lower;
}

std::wstring ToUpper(std::wstring_view text) {
    return MapCase(text, LCMAP_UPPERCASE);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    return a == b ||
           CompareStringOrdinal(a.data(), a.size(), b.data(), b.size(), TRUE) == CSTR_EQUAL;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EqualsAsciiNoCase(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

std::int64_t LeadingInteger(std::wstring_view text) {
    using Limits = std::numeric_limits<std::int64_t>;
    const std::string digits = NumberPrefix(text);
    std::int64_t value = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (read.ec != std::errc::result_out_of_range) return value;
    return digits.starts_with('-') ? Limits::min() : Limits::max();
}

double LeadingReal(std::wstring_view text) {
    const std::string digits = NumberPrefix(text);
    double value = 0.0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (read.ec != std::errc::result_out_of_range) return value;
    if (!IsAboveRange({digits.data(), read.ptr})) return 0.0;
    return std::numeric_limits<double>::quiet_NaN();
}
