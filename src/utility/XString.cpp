#include "utility/XString.h"

#include <cstring>

#include "utility/XBuf.h"
#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"

namespace {

constexpr size_t kNone = std::wstring_view::npos;

}  // namespace

std::vector<std::wstring> CXStringHelper::TokenizeString(std::wstring_view text,
                                                         const wchar_t* separators) try {
    if (text.empty()) return {};
    if (TextOrEmpty(separators).empty()) throw CXException(XErrorCode::InvalidParameter);

    std::vector<std::wstring> tokens;
    for (size_t begin = text.find_first_not_of(separators); begin != kNone;) {
        const size_t end = text.find_first_of(separators, begin);
        tokens.emplace_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(separators, end);
    }
    return tokens;
} catch (...) {
    RethrowTraced();
}

std::wstring CXStringHelper::UnTokenizeString(const std::vector<std::wstring>& tokens,
                                              std::wstring_view separator) try {
    std::wstring text;
    for (const std::wstring& token : tokens) {
        if (&token != &tokens.front()) text += separator;
        text += token;
    }
    return text;
} catch (...) {
    RethrowTraced();
}

std::wstring CXStringHelper::MultiByteToString(const char* text, size_t length, UINT codePage) try {
    if (text && length == 0) length = std::strlen(text);
    const auto convert = [&](wchar_t* target, int capacity) {
        return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, length, target, capacity);
    };
    const int needed = convert(nullptr, 0);
    if (needed <= 0) return {};

    std::wstring wide(needed, L'\0');
    if (!convert(wide.data(), needed)) throw LastSystemError();
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
} catch (...) {
    RethrowTraced();
}

void CXStringHelper::StringToMultiByte(std::wstring_view text, CXBuf& bytes, UINT codePage) try {
    const auto convert = [&](BYTE* target, int capacity) {
        return WideCharToMultiByte(codePage, 0, text.data(), text.size(),
                                   reinterpret_cast<char*>(target), capacity, nullptr, nullptr);
    };
    const int needed = convert(nullptr, 0);
    bytes.Alloc(needed);
    if (needed == 0) return;

    const CXLockHolder pin(bytes);
    if (!convert(bytes.GetBuf(), needed)) throw LastSystemError();
} catch (...) {
    RethrowTraced();
}

std::wstring CXStringHelper::IntToString(std::int32_t value) try {
    return FormatText(L"%d", value);
} catch (...) {
    RethrowTraced();
}

std::int32_t CXStringHelper::HexStringToInt(std::wstring_view text) try {
    constexpr std::wstring_view kPrefix = L"0x";
    constexpr std::wstring_view kDigits = L"0123456789abcdef";
    constexpr size_t kMaxDigits = 8;

    if (StartsWithNoCase(text, kPrefix)) text.remove_prefix(kPrefix.size());
    std::uint32_t value = 0;
    for (const wchar_t character : ToLower(text.substr(0, kMaxDigits))) {
        const size_t digit = kDigits.find(character);
        if (digit == kNone) break;
        value = value * kDigits.size() + digit;
    }
    return static_cast<std::int32_t>(value);
} catch (...) {
    RethrowTraced();
}

std::wstring CXStringHelper::ConvertNewlinesTo(std::wstring_view text,
                                               std::wstring_view lineBreak) try {
    const std::wstring lineFeeds = ReplaceAll(ReplaceAll(text, L"\r\n", L"\n"), L"\r", L"\n");
    return ReplaceAll(lineFeeds, L"\n", lineBreak);
} catch (...) {
    RethrowTraced();
}
