#include "connectivity/XTELADevice.h"

#include <algorithm>

#include "connectivity/XTelaArray.h"
#include "utility/XCatchChain.h"
#include "utility/XText.h"

CXTELADeviceConnInfo::CXTELADeviceConnInfo(const TELA_CONNECTION& connection)
    : value(connection.value),
      medium(connection.medium),
      text0(TextOrEmpty(connection.text0)),
      text1(TextOrEmpty(connection.text1)),
      state(connection.state) {}

void CXTELADevice::LoadFrom(const TELA_DEVICE& device) try {
    serialNumber = TextOrEmpty(device.serialNumber);
    name = TextOrEmpty(device.name);
    productCode = TextOrEmpty(device.productCode);
    manufacturer = TextOrEmpty(device.manufacturer);
    for (const auto& connection : ArrayOrEmpty(device.connections, device.connectionCount)) {
        connections.emplace_back(connection);
    }
} catch (...) {
    RethrowTraced();
}

void CXTELADevice::LoadFrom(const TELA_DEVICE_INFO& info) try {
    deviceType = info.deviceType;
    model = TextOrEmpty(info.model);
    softwareVersion = TextOrEmpty(info.softwareVersion);
    infoText = TextOrEmpty(info.text);
    infoValue1 = info.value1;
    infoValue2 = info.value2;
} catch (...) {
    RethrowTraced();
}

bool CXTELADevice::HasUsableConnection() const {
    return std::ranges::any_of(connections, [](const CXTELADeviceConnInfo& connection) {
        return (connection.state & kTelaConnectionUnusable) == 0;
    });
}
