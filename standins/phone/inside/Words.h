#pragma once

#include <windows.h>

#include "connectivity/api/TelaCommon.h"

// The option words, flags and codes that pass between the component and the library, as the
// library knows them. The phone keeps numbers of its own rather than the component's constants,
// so that a wrong constant there fails a call instead of passing unseen.
namespace phone::words {

inline constexpr DWORD kRegister = 0x10;
inline constexpr DWORD kUnregister = 0x20;

inline constexpr TelaMedium kAnyMedium = 1;
inline constexpr DWORD kDeviceInfo = 0x10000;
inline constexpr DWORD kDeviceRequest = 0x1000000;
inline constexpr DWORD kAskFolderPath = 0x507004;
inline constexpr DWORD kAskFolderMemory = 0x607004;

inline constexpr DWORD kListFolder = 0x1002;
inline constexpr DWORD kListTree = 0x1004;
inline constexpr DWORD kMetadataWithPicture = 0x1008;
inline constexpr DWORD kCopyFromPhone = 0x02;
inline constexpr DWORD kCopyToPhone = 0x04;
inline constexpr DWORD kCopyWithinPhone = 0x08;
inline constexpr DWORD kCopyNewer = 0x10;
inline constexpr DWORD kCopyAlways = 0x20;
inline constexpr DWORD kStateCopying = 0x200;

inline constexpr DWORD kOpenContent = 9;
inline constexpr DWORD kListContent = 1;
inline constexpr DWORD kNoOptions = 0;
inline constexpr DWORD kItemFormat = 1;
inline constexpr DWORD kReadPlain = 0;
inline constexpr DWORD kReadWithMetaData = 1;
inline constexpr DWORD kPlaylistFolder = 2;

}  // namespace phone::words
