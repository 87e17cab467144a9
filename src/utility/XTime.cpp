#include "utility/XTime.h"

#include <cwchar>

#include "utility/XBstr.h"
#include "utility/XCatchChain.h"
#include "utility/XText.h"

DATE CXTime::SystemTimeToVariantTime(const SYSTEMTIME& time) try {
    SYSTEMTIME wholeSeconds = time;
    wholeSeconds.wMilliseconds = 0;
    DATE date = 0.0;
    if (!::SystemTimeToVariantTime(&wholeSeconds, &date)) {
        throw CXException(XErrorCode::TimeConversion);
    }
    // Before 30 December 1899 the date is negative, but its fraction still counts the time of day
    // forward: a later time lies further from 0.
    const double milliseconds = (time.wMilliseconds + 0.5) * kMillisecond;
    return date < 0.0 ? date - milliseconds : date + milliseconds;
} catch (...) {
    RethrowTraced();
}

DATE CXTime::FileTimeToVariantTime(const FILETIME& time) try {
    SYSTEMTIME fields{};
    if (!FileTimeToSystemTime(&time, &fields)) throw CXException(XErrorCode::TimeConversion);
    return SystemTimeToVariantTime(fields);
} catch (...) {
    RethrowTraced();
}

DATE CXTime::GetLocalTimeAsOleDate() try {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return SystemTimeToVariantTime(now);
} catch (...) {
    RethrowTraced();
}

std::wstring CXTime::FormatDate(DATE date, DWORD flags) try {
    BSTR text = nullptr;
    if (FAILED(VarBstrFromDate(date, LOCALE_USER_DEFAULT, flags, &text))) {
        return L"Invalid DateTime";
    }
    const UniqueBstr owner(text);
    return std::wstring(TextOrEmpty(text));
} catch (...) {
    throw CaptureTraced().AddParameter(L"Date", FormatText(L"%0.16f", date));
}

DATE CXTime::ParseW3CDate(const std::wstring& text) try {
    constexpr int kFieldCount = 7;
    SYSTEMTIME time{};
    wchar_t zone[7];
    const int fields =
        swscanf(text.c_str(), L"%4hu-%2hu-%2huT%2hu:%2hu:%2hu%6ls", &time.wYear, &time.wMonth,
                &time.wDay, &time.wHour, &time.wMinute, &time.wSecond, zone);
    return fields == kFieldCount ? SystemTimeToVariantTime(time) : 0.0;
} catch (...) {
    RethrowTraced();
}
