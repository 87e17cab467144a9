#include "bench/FloorPhone.h"

#include <comutil.h>

#include <algorithm>
#include <cstdio>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

constexpr TelaMedium kMediumPreference[] = {0x10, 0x04, 0x02, 0x08};
constexpr DWORD kContentOpenOptions = 9;

}  // namespace

FloorPhone::FloorPhone(std::wstring serialNumber) : m_serialNumber(std::move(serialNumber)) {
    Check(api.TELAOpenDM(&m_manager), "TELAOpenDM");
}

FloorPhone::~FloorPhone() {
    if (m_operation) api.MEDEndOperation(m_operation);
    if (m_access) api.MEDClose(m_access);
    if (m_fileSystem) api.TELACloseFS(m_fileSystem);
    api.TELACloseDM(m_manager);
}

void FloorPhone::Check(TelaResult result, const char* function) {
    if (result == kTelaOk) return;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string("The floor's ") + function + " failed with " + text);
}

void FloorPhone::OpenFileSystem() {
    TelaMedium medium = PreferredMedium();
    DWORD openResult = 0;
    Check(api.TELAOpenFS(m_serialNumber.c_str(), &medium, &m_fileSystem, &openResult),
          "TELAOpenFS");
}

void FloorPhone::CloseFileSystem() {
    Check(api.TELACloseFS(std::exchange(m_fileSystem, 0)), "TELACloseFS");
}

TelaHandle FloorPhone::ContentAccess() {
    if (m_access) return m_access;
    TelaMedium medium = kTelaAnyMedium;
    Check(api.MEDOpen(_bstr_t(m_serialNumber.c_str()), &medium, kContentOpenOptions, &m_access),
          "MEDOpen");
    return m_access;
}

TelaHandle FloorPhone::ContentOperation() {
    if (!m_operation) {
        Check(api.MEDBeginOperation(ContentAccess(), 0, &m_operation), "MEDBeginOperation");
    }
    return m_operation;
}

// The first of the phone's connections in the order that the product prefers.
TelaMedium FloorPhone::PreferredMedium() const {
    TELA_DEVICE device{};
    Check(api.TELAGetDevice(m_manager, m_serialNumber.c_str(), &device), "TELAGetDevice");
    void* info = nullptr;
    Check(api.TELAGetDeviceInfo(m_manager, m_serialNumber.c_str(), kTelaDeviceInfo, &info),
          "TELAGetDeviceInfo");
    api.TELAFreeDeviceInfoStructure(kTelaDeviceInfo, info);
    const std::span connections(device.connections, device.connectionCount);
    TelaMedium preferred = kTelaAnyMedium;
    for (const TelaMedium medium : kMediumPreference | std::views::reverse) {
        if (std::ranges::count(connections, medium, &TELA_CONNECTION::medium)) preferred = medium;
    }
    api.TELAFreeDeviceStructure(1, &device);
    return preferred;
}

}  // namespace bench
