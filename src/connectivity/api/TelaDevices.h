#pragma once

#include <cstddef>

#include "connectivity/api/TelaCommon.h"

// The structures of device management, HUBAPI.

inline constexpr DWORD kTelaConnectionUnusable = 0x08;

struct TELA_CONNECTION {
    LONG value;
    TelaMedium medium;
    const wchar_t* text0;
    const wchar_t* text1;
    DWORD state;
};
static_assert(sizeof(TELA_CONNECTION) == 20 && offsetof(TELA_CONNECTION, medium) == 4 &&
              offsetof(TELA_CONNECTION, text0) == 8 && offsetof(TELA_CONNECTION, text1) == 12 &&
              offsetof(TELA_CONNECTION, state) == 16);

struct TELA_DEVICE {
    const wchar_t* serialNumber;
    const wchar_t* name;
    const wchar_t* productCode;
    const wchar_t* manufacturer;
    DWORD connectionCount;
    TELA_CONNECTION* connections;
};
static_assert(sizeof(TELA_DEVICE) == 24 && offsetof(TELA_DEVICE, name) == 4 &&
              offsetof(TELA_DEVICE, productCode) == 8 &&
              offsetof(TELA_DEVICE, manufacturer) == 12 &&
              offsetof(TELA_DEVICE, connectionCount) == 16 &&
              offsetof(TELA_DEVICE, connections) == 20);

// The kinds of TELAGetDeviceInfo.
inline constexpr DWORD kTelaDeviceInfo = 0x10000;       // the API hands out a TELA_DEVICE_INFO
inline constexpr DWORD kTelaDeviceRequest = 0x1000000;  // it answers the caller's TELA_REQUEST

struct TELA_DEVICE_INFO {
    DWORD reserved;
    LONG deviceType;
    const wchar_t* model;
    const wchar_t* softwareVersion;
    const wchar_t* text;
    LONG value1;
    LONG value2;
};
static_assert(sizeof(TELA_DEVICE_INFO) == 28 && offsetof(TELA_DEVICE_INFO, deviceType) == 4 &&
              offsetof(TELA_DEVICE_INFO, model) == 8 &&
              offsetof(TELA_DEVICE_INFO, softwareVersion) == 12 &&
              offsetof(TELA_DEVICE_INFO, text) == 16 && offsetof(TELA_DEVICE_INFO, value1) == 20 &&
              offsetof(TELA_DEVICE_INFO, value2) == 24);

// What a request entry asks about a kind of media folder.
inline constexpr DWORD kTelaAskFolderPath = 0x507004;
inline constexpr DWORD kTelaAskFolderMemory = 0x607004;

struct TELA_REQUEST_ENTRY {
    DWORD size;
    DWORD selector;
    const wchar_t* folderKind;
    TelaResult status;
    const wchar_t* answer;
};
static_assert(sizeof(TELA_REQUEST_ENTRY) == 20 && offsetof(TELA_REQUEST_ENTRY, selector) == 4 &&
              offsetof(TELA_REQUEST_ENTRY, folderKind) == 8 &&
              offsetof(TELA_REQUEST_ENTRY, status) == 12 &&
              offsetof(TELA_REQUEST_ENTRY, answer) == 16);

struct TELA_REQUEST {
    DWORD size;
    DWORD entryCount;
    TELA_REQUEST_ENTRY* entries;
};
static_assert(sizeof(TELA_REQUEST) == 12 && offsetof(TELA_REQUEST, entryCount) == 4 &&
              offsetof(TELA_REQUEST, entries) == 8);

// Called on a thread of the API's own. The serial number belongs to the API, and no error may
// leave a call.
class IHUBAPIDeviceNotify {
public:
    virtual void OnDeviceListUpdated() = 0;
    virtual void OnDeviceAdded(const wchar_t* serialNumber, DWORD detail) = 0;
    virtual void OnDeviceRemoved(const wchar_t* serialNumber, DWORD detail) = 0;
    virtual void OnDeviceUpdated(DWORD first, DWORD second) = 0;

protected:
    ~IHUBAPIDeviceNotify() = default;
};
