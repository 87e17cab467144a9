#pragma once

#include <cstdint>

// What every function of the connectivity API returns.
using TelaResult = std::uint32_t;

inline constexpr TelaResult kTelaOk = 0;

inline constexpr TelaResult kTelaInitFailed = 0x80100000;
inline constexpr TelaResult kTelaNotInitialized = 0x80100004;
inline constexpr TelaResult kTelaUnsupportedVersion = 0x80100005;
inline constexpr TelaResult kTelaUnknownError = 0x80100010;
inline constexpr TelaResult kTelaInvalidPointer = 0x80100012;
inline constexpr TelaResult kTelaInvalidParameter = 0x80100013;
inline constexpr TelaResult kTelaInvalidHandle = 0x80100014;
inline constexpr TelaResult kTelaPcMemoryFull = 0x80100015;
inline constexpr TelaResult kTelaCancelled = 0x80100020;
inline constexpr TelaResult kTelaNothingRunning = 0x80100021;
inline constexpr TelaResult kTelaTimeout = 0x80100022;
inline constexpr TelaResult kTelaNotSupportedByDevice = 0x80100023;
inline constexpr TelaResult kTelaNoChanges = 0x80100025;

// The binding's own two codes.
inline constexpr TelaResult kTelaModuleNotFound = 0x80100100;
inline constexpr TelaResult kTelaExportNotFound = 0x80100101;

inline constexpr TelaResult kTelaDeviceNotConnected = 0x80200000;
inline constexpr TelaResult kTelaMediumNotConnected = 0x80200001;
inline constexpr TelaResult kTelaConnectionReserved = 0x80200005;
inline constexpr TelaResult kTelaConnectionLost = 0x80200006;
inline constexpr TelaResult kTelaConnectionRemoved = 0x80200007;
inline constexpr TelaResult kTelaConnectionFailed = 0x80200008;
inline constexpr TelaResult kTelaConnectionSuspended = 0x80200009;

inline constexpr TelaResult kTelaAllListed = 0x80300000;
inline constexpr TelaResult kTelaDeviceMemoryFull = 0x80300001;

inline constexpr TelaResult kTelaFileNameInvalid = 0x80400001;
inline constexpr TelaResult kTelaFileExists = 0x80400003;
inline constexpr TelaResult kTelaFileNotFound = 0x80400004;
inline constexpr TelaResult kTelaFileDenied = 0x80400005;
inline constexpr TelaResult kTelaFileReserved = 0x80400007;  // held by another application
inline constexpr TelaResult kTelaPcFileDenied = 0x8040000A;

inline constexpr TelaResult kTelaFolderInvalid = 0x80500001;
inline constexpr TelaResult kTelaFolderNameInvalid = 0x80500003;
inline constexpr TelaResult kTelaFolderExists = 0x80500004;
inline constexpr TelaResult kTelaFolderNotFound = 0x80500005;
inline constexpr TelaResult kTelaFolderDenied = 0x80500006;

// The high twelve bits of a code say what kind of thing failed.
enum class TelaErrorGroup : TelaResult {
    Connection = 0x80200000,
    File = 0x80400000,
    Folder = 0x80500000,
};

constexpr TelaErrorGroup GroupOf(TelaResult result) {
    return static_cast<TelaErrorGroup>(result & 0xFFF00000);
}

// A release of the connectivity software took the API away. Until the reload it answers that it is
// not initialised; after it, it knows none of the handles of before.
constexpr bool MeansApiReleased(TelaResult result) {
    return result == kTelaNotInitialized || result == kTelaInvalidHandle;
}

// Failures are negative as signed numbers.
constexpr bool IsTelaFailure(TelaResult result) {
    return static_cast<std::int32_t>(result) < 0;
}
