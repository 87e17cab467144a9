#pragma once

#include <windows.h>

#include "connectivity/api/TelaResult.h"

// In the API's structures a null text pointer stands for the empty text.

// 0 while closed.
using TelaHandle = DWORD;

// How a phone is connected. What the codes mean is the API's affair; 1 leaves the choice to it.
using TelaMedium = DWORD;
inline constexpr TelaMedium kTelaAnyMedium = 1;

// What a call that takes a listener does with it.
inline constexpr DWORD kTelaRegister = 0x10;
inline constexpr DWORD kTelaUnregister = 0x20;

static_assert(sizeof(void*) == 4, "The API's structures are laid out for 32-bit processes.");
