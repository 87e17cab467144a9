#pragma once

#include <windows.h>

#include <wtypes.h>

#include <cstdint>
#include <string>
#include <string_view>

class CXBuf;

enum XTextEncoding : int {
    XENC_AUTO,  // that of the file which is appended to
    XENC_ANSI,
    XENC_UTF16LE,
    XENC_UTF16BE,
    XENC_UTF8,
};

struct CXLocalFileInfo {
    // In UTC.
    DATE CreationTime = 0.0;
    DATE LastAccessTime = 0.0;
    DATE LastWriteTime = 0.0;
    bool Exists = false;
    std::wstring Path;
    std::wstring LongPath;
    std::wstring ShortPath;
    std::int64_t Size = 0;
};

// Both separate the parts of a path. The backslash is the one that is written.
constexpr bool IsPathSeparator(wchar_t character) {
    return character == L'\\' || character == L'/';
}

inline constexpr std::wstring_view kNetworkPrefix = LR"(\\)";

constexpr bool HasDrive(std::wstring_view path) {
    return path.size() > 1 && path[1] == L':';
}

// -1 when there is none.
int FindLastPathSeparator(std::wstring_view path);

// Expands %NAME%. A text that would outgrow 32768 characters comes back as it is.
std::wstring ExpandEnvironmentText(const std::wstring& text);

// True when the file holds every byte. A failed write leaves no file behind, and a buffer without
// bytes is not written. A name that opens no file on a disk, such as "nul.jpg" or "COM1.jpg",
// which name devices, is refused.
[[nodiscard]] bool WriteBufferToFile(const CXBuf& content, const std::wstring& path);

// Paths and local files. There is no state, so any thread may call.
class CXFileUtilities {
public:
    // --- Path text: the file system is not asked. ---

    static std::wstring GetFilenameFromPath(std::wstring_view path);
    // With its closing separator; empty for a bare name.
    static std::wstring GetPathFromFilename(std::wstring_view path);
    static std::wstring GetFilenameWithoutExtension(std::wstring_view path);
    // With its dot. A dot that begins the name starts no extension.
    static std::wstring GetFileExtension(std::wstring_view path);
    // An empty path stays empty.
    static void EnsurePathSeparatorAtEnd(std::wstring& path, std::wstring_view separator = L"\\");
    // An empty first part is an error, unless the second is empty too.
    static std::wstring ConcatPathname(std::wstring_view first, std::wstring_view second);
    static std::wstring SetPathSeparator(std::wstring_view path, wchar_t separator);
    // Only a path with a drive, or with two leading backslashes, is absolute.
    static bool IsRelativePath(std::wstring_view path);
    // The form that lifts the length limit: backslashes, and "\\?\" before an absolute path.
    static std::wstring GetUnicodePath(std::wstring_view path);
    static void RemoveUnicodePath(std::wstring& path);

    // --- Names that the file system knows ---

    // The 8.3 form, or the path itself when the system has none to give.
    static std::wstring GetShortFilePath(std::wstring_view path, bool& converted);
    static std::wstring GetShortFilePath(std::wstring_view path);
    // The path must exist.
    static std::wstring GetLongFilePath(std::wstring_view path);
    // With its closing backslash.
    static std::wstring GetTempDirectory();

    // --- Text in files ---

    // The default holds when there is no byte-order mark and the bytes do not look like UTF-16.
    static std::wstring FileContentToString(const CXBuf& content, XTextEncoding defaultEncoding);
    // Appends to the bytes that the buffer holds.
    static void StringToFileContent(std::wstring_view text, CXBuf& content, XTextEncoding encoding,
                                    bool withMark);
    // Creates the folder, which the name must carry. A new or empty file gets a byte-order mark.
    static void WriteTextFile(std::wstring_view fileName, std::wstring_view text, bool append,
                              XTextEncoding encoding);

    // --- Files and folders ---

    // A directory search: it finds folders and wildcards too, but no path that ends in a separator.
    static bool FileExists(std::wstring_view path);
    static bool IsDirectory(std::wstring_view path);
    // 0 for a file that cannot be opened.
    static std::int64_t GetFileSize(std::wstring_view path);
    // With `timesAndSizeOnly`, leaves Exists, LongPath and ShortPath as they are.
    static void GetFileInfo(std::wstring_view path, CXLocalFileInfo& info, bool timesAndSizeOnly);
    static void SetFileReadonly(std::wstring_view path, bool readOnly);
    static void DeleteFileW(std::wstring_view path, bool clearReadOnly);
    // Replaces a target, even a read-only one, in one step; with `keepTarget` it fails instead.
    static void MoveFileW(std::wstring_view source, std::wstring_view target, bool keepTarget);
    // Creates every missing level. Those made before a failure stay.
    static void BuildDirectory(std::wstring_view path);
};
