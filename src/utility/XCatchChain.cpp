#include "utility/XCatchChain.h"

#include <comdef.h>

#include <exception>

#include "utility/XText.h"

namespace {

CXException Foreign(const SXError& kind, std::wstring_view detail, Here where) {
    return CXException(std::wstring(kind.text).append(detail), kind.code, where);
}

void ReportLostError() {
    OutputDebugStringW(L"An error was lost: there is no memory left to describe it.");
}

}  // namespace

CXException CaptureTraced(Here where) try { throw; } catch (const _com_error& error) {
    return CXException(error).AddError(L"", XErrorCode::Stacktrace.code, where);
} catch (const CXException& error) {
    return CXException(error).AddError(XErrorCode::Stacktrace, where);
} catch (const std::exception& error) {
    return Foreign(XErrorCode::StdException, WidenText(error.what()), where);
} catch (const char* text) {
    return Foreign(XErrorCode::NarrowStringException, WidenText(text ? text : ""), where);
} catch (const wchar_t* text) {
    return Foreign(XErrorCode::WideStringException, TextOrEmpty(text), where);
} catch (...) {
    return CXException(XErrorCode::Unhandled, where);
}

void RethrowTraced(Here where) {
    throw CaptureTraced(where);
}

void LogSwallowed(CXLogLevel level, Here where) noexcept try {
    const CXException error = CaptureTraced(where);
    const CXLogRecord record(level);
    record.Print(L"Exception caught in %s (%s : %d)\n", where.Function().c_str(),
                 where.File().c_str(), where.Line());
    record.Print(L"%s\n", error.GetFullText().c_str());
} catch (...) {
    ReportLostError();
}

void LogSwallowedText(Here where) noexcept try {
    CXLogRecord(CXLogLevel::Warning).Print(L"%s\n", CaptureTraced(where).GetFullText().c_str());
} catch (...) {
    ReportLostError();
}
