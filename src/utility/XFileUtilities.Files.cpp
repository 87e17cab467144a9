#include "utility/XFileUtilities.h"

#include <io.h>
#include <sys/stat.h>

#include <optional>

#include "utility/XCatchChain.h"
#include "utility/XHandle.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"
#include "utility/XTime.h"

namespace {

constexpr size_t kNone = std::wstring_view::npos;

// The attributes of the first entry that a directory search finds.
std::optional<DWORD> Search(const std::wstring& pattern) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(search);
    return entry.dwFileAttributes;
}

bool HasAttribute(const std::wstring& path, DWORD attribute) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute);
}

UniqueHandle OpenForAttributes(const std::wstring& path, DWORD sharing) {
    return AdoptHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, sharing, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

DATE ToDate(const FILETIME& time, Here where = {}) {
    SYSTEMTIME fields{};
    if (!FileTimeToSystemTime(&time, &fields)) throw LastSystemError(where);
    return CXTime::SystemTimeToVariantTime(fields);
}

std::wstring LongPathOrSame(std::wstring_view path) try {
    return CXFileUtilities::GetLongFilePath(path);
} catch (const CXException&) {
    return std::wstring(path);
}

// The result of the following helpers is a Win32 error.
DWORD ResultOf(BOOL succeeded) {
    return succeeded ? NO_ERROR : GetLastError();
}

DWORD RenameOver(const std::wstring& source, const std::wstring& target) {
    return ResultOf(MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
}

// Between volumes the system would copy straight over the target, and ruin it if the copy broke
// off. So the copy is made beside the target and then takes its place.
DWORD MoveOver(const std::wstring& source, const std::wstring& target) {
    DWORD error = RenameOver(source, target);
    if (error != ERROR_NOT_SAME_DEVICE) return error;

    const std::wstring copy = target + FormatText(L".%lX.tmp", GetCurrentThreadId());
    error = ResultOf(CopyFileW(source.c_str(), copy.c_str(), /*bFailIfExists=*/TRUE));
    if (error != NO_ERROR) return error;
    error = RenameOver(copy, target);
    const std::wstring& leftOver = error == NO_ERROR ? source : copy;
    SetFileAttributesW(leftOver.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(leftOver.c_str());
    return error;
}

// Where the levels begin that can be created: after the drive or the server.
size_t FirstLevelOf(std::wstring_view path) {
    if (HasDrive(path)) return path.find(L':') + 1;
    return path.starts_with(kNetworkPrefix) ? path.find(L'\\', kNetworkPrefix.size()) : 0;
}

}  // namespace

bool CXFileUtilities::FileExists(std::wstring_view path) try {
    return Search(GetUnicodePath(path)) || Search(GetShortFilePath(path));
} catch (...) {
    RethrowTraced();
}

bool CXFileUtilities::IsDirectory(std::wstring_view path) try {
    if (!path.empty() && IsPathSeparator(path.back())) {
        path.remove_suffix(1);
        if (path.size() == 2 && HasDrive(path)) return true;
    }
    return Search(GetUnicodePath(path)).value_or(0) & FILE_ATTRIBUTE_DIRECTORY;
} catch (...) {
    RethrowTraced();
}

std::int64_t CXFileUtilities::GetFileSize(std::wstring_view path) try {
    const UniqueHandle file =
        OpenForAttributes(GetUnicodePath(path), FILE_SHARE_READ | FILE_SHARE_WRITE);
    LARGE_INTEGER size{};
    return file && GetFileSizeEx(file.get(), &size) ? size.QuadPart : 0;
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::GetFileInfo(std::wstring_view path, CXLocalFileInfo& info,
                                  bool timesAndSizeOnly) try {
    info.Path = std::wstring(path);
    const std::wstring longForm = GetUnicodePath(info.Path);
    const UniqueHandle file = OpenForAttributes(longForm, FILE_SHARE_READ);
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) {
        throw LastSystemError().AddError(XErrorCode::OpenFile).AddParameter(L"File", info.Path);
    }
    info.Size = size.QuadPart;

    FILETIME created{};
    FILETIME accessed{};
    FILETIME written{};
    if (!GetFileTime(file.get(), &created, &accessed, &written)) {
        throw LastSystemError().AddError(XErrorCode::FileTime).AddParameter(L"File", info.Path);
    }
    info.CreationTime = ToDate(created);
    info.LastAccessTime = ToDate(accessed);
    info.LastWriteTime = ToDate(written);
    if (timesAndSizeOnly) return;

    info.ShortPath = GetShortFilePath(info.Path);
    info.LongPath = LongPathOrSame(info.Path);
    info.Exists = FileExists(info.Path);
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::SetFileReadonly(std::wstring_view path, bool readOnly) {
    const std::wstring longForm = GetUnicodePath(path);
    if (_wchmod(longForm.c_str(), readOnly ? _S_IREAD : _S_IREAD | _S_IWRITE) != 0) {
        throw LastRuntimeError();
    }
}

void CXFileUtilities::DeleteFileW(std::wstring_view path, bool clearReadOnly) try {
    if (clearReadOnly) SetFileReadonly(path, false);
    const std::wstring longForm = GetUnicodePath(path);
    if (!::DeleteFileW(longForm.c_str())) {
        throw LastSystemError().AddError(XErrorCode::FileDelete).AddParameter(L"File", path);
    }
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::MoveFileW(std::wstring_view source, std::wstring_view target,
                                bool keepTarget) try {
    const std::wstring from = GetUnicodePath(source);
    const std::wstring to = GetUnicodePath(target);

    // The system replaces no read-only file.
    const bool unprotect = !keepTarget && HasAttribute(to, FILE_ATTRIBUTE_READONLY);
    if (unprotect) SetFileReadonly(to, false);
    const DWORD error =
        keepTarget ? ResultOf(::MoveFileW(from.c_str(), to.c_str())) : MoveOver(from, to);
    if (error == NO_ERROR) return;

    if (unprotect) SetFileReadonly(to, true);
    throw SystemError(error)
        .AddError(XErrorCode::FileMove)
        .AddParameter(L"SrcFile", source)
        .AddParameter(L"DstFile", target);
} catch (...) {
    RethrowTraced();
}

void CXFileUtilities::BuildDirectory(std::wstring_view path) try {
    if (path.empty()) throw CXException(XErrorCode::InvalidParameter);
    std::wstring folder = GetUnicodePath(path);
    // One question in place of the two directory searches of FileExists and IsDirectory. A folder
    // that is there gets the same answer, and a file in the way still meets FileExists below.
    if (HasAttribute(folder, FILE_ATTRIBUTE_DIRECTORY)) return;
    RemoveUnicodePath(folder);

    for (size_t at = FirstLevelOf(folder); (at = folder.find_first_not_of(L'\\', at)) != kNone;) {
        at = folder.find(L'\\', at);
        const std::wstring level = folder.substr(0, at);
        const DWORD error = ResultOf(CreateDirectoryW(level.c_str(), nullptr));
        if (error == NO_ERROR || HasAttribute(level, FILE_ATTRIBUTE_DIRECTORY)) continue;

        if (error != ERROR_ALREADY_EXISTS) {
            throw SystemError(error)
                .AddError(XErrorCode::CreateFolder)
                .AddParameter(L"Directory", folder);
        }
        // The name is taken by a file, or by a folder that we may pass through but not look at.
        if (FileExists(level)) {
            throw CXException(XErrorCode::CreateFolder).AddParameter(L"Directory", path);
        }
    }
} catch (...) {
    RethrowTraced();
}
