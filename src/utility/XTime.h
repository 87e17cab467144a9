#pragma once

#include <windows.h>

#include <wtypes.h>

#include <string>

// OLE dates: days since 30 December 1899, with the time of day as the fraction.
class CXTime {
public:
    static constexpr double kDay = 1.0;
    static constexpr double kHour = kDay / 24;
    static constexpr double kMinute = kHour / 60;
    static constexpr double kSecond = kMinute / 60;
    static constexpr double kMillisecond = kSecond / 1000;

    // The result lies in the middle of its millisecond; stored dates rely on that.
    static DATE SystemTimeToVariantTime(const SYSTEMTIME& time);
    // Stays in the time base of the file time.
    static DATE FileTimeToVariantTime(const FILETIME& time);
    static DATE GetLocalTimeAsOleDate();

    // In the user's locale; takes the flags of VarBstrFromDate.
    static std::wstring FormatDate(DATE date, DWORD flags);
    // The wall-clock time as written: the zone must be there and is ignored. 0.0 for other text.
    static DATE ParseW3CDate(const std::wstring& text);
};
