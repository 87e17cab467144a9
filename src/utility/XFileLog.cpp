#include "utility/XFileLog.h"

#include <iterator>

#include "utility/XFileUtilities.h"
#include "utility/XString.h"
#include "utility/XText.h"
#include "utility/XTime.h"

namespace {

// A level without a name is written as its number.
std::wstring NameOf(CXLogLevel level) {
    constexpr const wchar_t* kNames[] = {L"NONE", L"ERROR", L"WARNING",
                                         L"INFO", L"DEBUG", L"STACKTRACE"};
    const auto index = static_cast<size_t>(level);
    return index < std::size(kNames) ? kNames[index] : FormatText(L"%d", level);
}

std::wstring FormatLine(CXLogLevel level, const std::wstring& text) {
    const std::wstring now = CXTime::FormatDate(CXTime::GetLocalTimeAsOleDate(), 0);
    const std::wstring line = FormatText(L"%s [%-10s] TID:%d : %s\n", now.c_str(),
                                         NameOf(level).c_str(), GetCurrentThreadId(), text.c_str());
    return CXStringHelper::ConvertNewlinesTo(line, L"\r\n");
}

std::wstring RotatedPath(const std::wstring& path) {
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(path);
    return CXFileUtilities::ConcatPathname(CXFileUtilities::GetPathFromFilename(path),
                                           CXFileUtilities::GetFilenameWithoutExtension(name) +
                                               L"_old" + CXFileUtilities::GetFileExtension(name));
}

}  // namespace

void CXFileLog::Init() noexcept try { m_fileLock.Init(m_config.file, true); } catch (...) {
    ReportLoggingFailure();
}

void CXFileLog::Log(CXLogLevel level, const std::wstring& text, bool force) noexcept try {
    const std::wstring& file = m_config.file;
    if (!force && (level > m_config.fileLogLevel || file.empty())) return;
    const std::wstring line = FormatLine(level, text);

    const CXLockHolder holder(m_fileLock);
    if (CXFileUtilities::GetFileSize(file) > m_config.fileMaxSize) RollOver();
    CXFileUtilities::WriteTextFile(file, line, true, XENC_UTF16LE);
} catch (...) {
    ReportLoggingFailure();
}

void CXFileLog::RollOver() const noexcept try {
    CXFileUtilities::MoveFileW(m_config.file, RotatedPath(m_config.file), false);
} catch (...) {
    ReportLoggingFailure();
}
