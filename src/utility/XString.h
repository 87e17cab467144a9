#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CXBuf;

class CXStringHelper {
public:
    // Each character of `separators` separates on its own. There are no empty tokens.
    static std::vector<std::wstring> TokenizeString(std::wstring_view text,
                                                    const wchar_t* separators);
    static std::wstring UnTokenizeString(const std::vector<std::wstring>& tokens,
                                         std::wstring_view separator);

    // A length of 0 reads up to the NUL, and the result ends at the first NUL in any case.
    // Bytes that are invalid in the code page give the empty text.
    static std::wstring MultiByteToString(const char* text, size_t length, UINT codePage);
    // Replaces the bytes of the buffer, and adds no NUL.
    static void StringToMultiByte(std::wstring_view text, CXBuf& bytes, UINT codePage);

    static std::wstring IntToString(std::int32_t value);
    // Reads up to eight leading digits, after an optional "0x"; 0 when there are none.
    static std::int32_t HexStringToInt(std::wstring_view text);

    static std::wstring ConvertNewlinesTo(std::wstring_view text, std::wstring_view lineBreak);
};
