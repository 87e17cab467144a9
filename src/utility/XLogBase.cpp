#include "utility/XLogBase.h"

#include <windows.h>

#include "utility/XException.h"

namespace {

std::wstring DescribeFailure(const std::wstring& function) try {
    throw;
} catch (const CXException& error) {
    return L"Error in logging function " + function + L" : \n" + error.GetFullText();
} catch (...) {
    return L"Access violation in logging function " + function;
}

}  // namespace

void ReportLoggingFailure(Here where) noexcept try {
    OutputDebugStringW(DescribeFailure(where.Function()).c_str());
} catch (...) {
    OutputDebugStringW(L"Logging failed: there is no memory left to say where.");
}
