#pragma once

#include <string>
#include <vector>

#include "connectivity/api/TelaDevices.h"

// One way in which a phone is connected.
struct CXTELADeviceConnInfo {
    CXTELADeviceConnInfo() = default;
    explicit CXTELADeviceConnInfo(const TELA_CONNECTION& connection);

    LONG value = 0;
    TelaMedium medium = 0;
    std::wstring text0;
    std::wstring text1;
    DWORD state = 0;
};

// A phone, copied out of the API's structures.
struct CXTELADevice {
    CXTELADevice() = default;
    explicit CXTELADevice(const TELA_DEVICE& device) { LoadFrom(device); }

    void LoadFrom(const TELA_DEVICE& device);
    void LoadFrom(const TELA_DEVICE_INFO& info);
    bool HasUsableConnection() const;

    std::wstring serialNumber;
    std::wstring name;
    std::wstring productCode;
    std::wstring manufacturer;
    std::vector<CXTELADeviceConnInfo> connections;

    // These stay empty for a phone about which the API has no further information.
    LONG deviceType = 0;
    std::wstring model;
    std::wstring softwareVersion;
    std::wstring infoText;
    LONG infoValue1 = 0;
    LONG infoValue2 = 0;
};
