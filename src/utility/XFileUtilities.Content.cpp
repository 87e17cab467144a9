#include "utility/XFileUtilities.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "utility/XBufMalloc.h"
#include "utility/XCatchChain.h"
#include "utility/XHandle.h"
#include "utility/XString.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"

namespace {

struct SByteOrderMark {
    XTextEncoding encoding;
    std::string_view bytes;
};

constexpr SByteOrderMark kMarks[] = {
    {XENC_UTF16LE, "\xFF\xFE"},
    {XENC_UTF16BE, "\xFE\xFF"},
    {XENC_UTF8, "\xEF\xBB\xBF"},
};
constexpr DWORD kLongestMark = 3;

const SByteOrderMark* MarkAtStart(std::string_view bytes) {
    for (const SByteOrderMark& mark : kMarks) {
        if (bytes.starts_with(mark.bytes)) return &mark;
    }
    return nullptr;
}

XTextEncoding GuessEncoding(std::string_view bytes, XTextEncoding fallback) {
    const auto passes = [&](int tests) {
        return IsTextUnicode(bytes.data(), bytes.size(), &tests);
    };
    if (passes(IS_TEXT_UNICODE_UNICODE_MASK)) return XENC_UTF16LE;
    if (passes(IS_TEXT_UNICODE_REVERSE_MASK)) return XENC_UTF16BE;
    return fallback;
}

std::wstring SwapBytes(std::wstring text) {
    for (wchar_t& character : text) character = _byteswap_ushort(character);
    return text;
}

std::wstring AsCharacters(std::string_view bytes) {
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return text;
}

std::string_view AsBytes(std::wstring_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::wstring Decode(std::string_view bytes, XTextEncoding encoding) {
    // MultiByteToString would take a length of 0 to mean "up to the NUL".
    if (bytes.empty()) return {};
    switch (encoding) {
        case XENC_ANSI:
            return WidenText(bytes.substr(0, bytes.find('\0')), CP_THREAD_ACP);
        case XENC_UTF16LE:
            return AsCharacters(bytes);
        case XENC_UTF16BE:
            return SwapBytes(AsCharacters(bytes));
        case XENC_UTF8:
            return CXStringHelper::MultiByteToString(bytes.data(), bytes.size(), CP_UTF8);
        default:
            return {};
    }
}

void Append(CXBuf& content, std::string_view bytes) {
    if (bytes.empty()) return;
    const std::int64_t oldSize = content.GetSize();
    content.Realloc(oldSize + bytes.size());
    const CXLockHolder pin(content);
    std::ranges::copy(bytes, content.GetBuf() + oldSize);
}

void AppendInCodePage(CXBuf& content, std::wstring_view text, UINT codePage) {
    CXBufMalloc bytes;
    CXStringHelper::StringToMultiByte(text, bytes, codePage);
    Append(content, CXBufReader(bytes).Bytes());
}

// Stays XENC_AUTO for a file too short to tell.
XTextEncoding ReadEncoding(HANDLE file, Here where = {}) {
    char start[kLongestMark];
    DWORD read = 0;
    if (!ReadFile(file, start, kLongestMark, &read, nullptr)) throw LastSystemError(where);
    if (read < kLongestMark) return XENC_AUTO;
    const SByteOrderMark* mark = MarkAtStart({start, read});
    return mark ? mark->encoding : XENC_ANSI;
}

// When it fails, the last error says why.
bool WriteAll(HANDLE file, std::string_view bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), bytes.size(), &written, nullptr)) return false;
    if (written < bytes.size()) SetLastError(ERROR_WRITE_FAULT);
    return written == bytes.size();
}

}  // namespace

std::wstring CXFileUtilities::FileContentToString(const CXBuf& content,
                                                  XTextEncoding defaultEncoding) try {
    const CXBufReader reader(content);
    const std::string_view bytes = reader.Bytes();
    if (const SByteOrderMark* mark = MarkAtStart(bytes)) {
        return Decode(bytes.substr(mark->bytes.size()), mark->encoding);
    }
    return Decode(bytes, GuessEncoding(bytes, defaultEncoding));
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::StringToFileContent(std::wstring_view text, CXBuf& content,
                                          XTextEncoding encoding, bool withMark) try {
    for (const SByteOrderMark& mark : kMarks) {
        if (withMark && mark.encoding == encoding) Append(content, mark.bytes);
    }
    switch (encoding) {
        case XENC_ANSI:
            return AppendInCodePage(content, text, CP_THREAD_ACP);
        case XENC_UTF16LE:
            return Append(content, AsBytes(text));
        case XENC_UTF16BE:
            return Append(content, AsBytes(SwapBytes(std::wstring(text))));
        case XENC_UTF8:
            return AppendInCodePage(content, text, CP_UTF8);
        default:
            throw CXException(XErrorCode::InvalidParameter);
    }
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::WriteTextFile(std::wstring_view fileName, std::wstring_view text, bool append,
                                    XTextEncoding encoding) try {
    BuildDirectory(GetPathFromFilename(fileName));
    const std::wstring path = GetUnicodePath(fileName);
    const UniqueHandle file = AdoptHandle(
        CreateFileW(path.c_str(), GENERIC_WRITE | (append ? GENERIC_READ : 0), FILE_SHARE_READ,
                    nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw LastSystemError();

    if (append && encoding == XENC_AUTO) encoding = ReadEncoding(file.get());
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file.get(), {}, &end, FILE_END)) throw LastSystemError();

    CXBufMalloc content;
    StringToFileContent(text, content, encoding, /*withMark=*/end.QuadPart == 0);
    if (!WriteAll(file.get(), CXBufReader(content).Bytes())) throw LastSystemError();
} catch (...) {
    throw CaptureTraced().AddParameter(L"Filename", fileName).AddParameter(L"Content", text);
}

bool WriteBufferToFile(const CXBuf& content, const std::wstring& path) {
    const CXBufReader reader(content);
    if (reader.Bytes().empty()) return false;

    UniqueHandle file = AdoptHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) return false;
    if (WriteAll(file.get(), reader.Bytes())) return true;
    file.reset();
    DeleteFileW(path.c_str());
    return false;
}
