#pragma once

#include "utility/XErrorCode.h"

// The errors that a person can act on, in plain words.
namespace TransferErrorCodes {

inline constexpr SXError MemoryDriveMissing{58002, L"Memory drive does not exist on device."};
inline constexpr SXError RemoteMemoryFull{58003, L"Remote device doesn't have enough memory."};
inline constexpr SXError LocalMemoryFull{58004, L"Local memory drive doesn't have enough memory."};
inline constexpr SXError DeviceDisconnected{58005, L"Device disconnected."};

}  // namespace TransferErrorCodes
