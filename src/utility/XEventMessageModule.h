#pragma once

#include <windows.h>

#include <vector>

// The one message of the module. It shows its first insertion string and a line break.
inline constexpr DWORD kEventMessageId = 1;

// The bytes of the DLL from which the event viewer takes that message. It holds no code.
std::vector<BYTE> BuildEventMessageModule();
