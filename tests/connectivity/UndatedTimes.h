#pragma once

#include <windows.h>

// File times that a phone may give and that have no OLE date: all bits set (a common "unknown"),
// the high bit alone, and the first moment of the year 10000.
inline constexpr FILETIME kTimesWithoutDate[] = {
    {0xFFFFFFFF, 0xFFFFFFFF}, {0, 0x80000000}, {0xD1C04000, 0x24C85A5E}};

// The last second of the year 9999, which still has one.
inline constexpr FILETIME kLastDatedTime{0xD127A980, 0x24C85A5E};
