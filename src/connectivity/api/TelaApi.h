#pragma once

// The connectivity API's declarations, and nothing that calls it. Its functions are listed in
// TelaFunctions.inc.

#include "connectivity/api/TelaContent.h"
#include "connectivity/api/TelaDevices.h"
#include "connectivity/api/TelaFiles.h"

// Each family is found, loaded and initialised on its own.
enum class TelaFamily { GLUEAPI, HUBAPI, VOLAPI, MEDAPI, ReplAPI };

using TelaInitializeFunction = TelaResult __stdcall(LONG version, void* reserved);
using TelaTerminateFunction = TelaResult __stdcall(DWORD argument);
