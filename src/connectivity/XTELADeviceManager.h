#pragma once

#include <string>
#include <vector>

#include "connectivity/XTELADevice.h"
#include "connectivity/XTelaCoreBase.h"

// Where a phone keeps one kind of media.
struct SMediaFolder {
    bool operator==(const SMediaFolder&) const = default;

    std::wstring kind;  // "Music", "Images", "Videos", "Recordings", "Graphics" or "Tones"
    std::wstring path;
    std::wstring memoryName;
};

// The connected phones. Takes no lock.
class CXTELADeviceManager : public CXTelaCoreBase {
public:
    explicit CXTELADeviceManager(CXTelaCore* owner) : CXTelaCoreBase(owner, TelaFamily::HUBAPI) {}
    ~CXTELADeviceManager() override;

    // Registers the listener again that a release took away with the last handle.
    void Init();
    // Closes also when the listener cannot be unregistered, and then raises that error.
    void Clear();

    // Replaces the listener, which is not owned.
    void StartListening(IHUBAPIDeviceNotify* listener);
    void StopListening();

    CXTELADevice GetDevice(const std::wstring& serialNumber);
    std::vector<CXTELADevice> GetConnectedDevices();
    // The kinds that the phone has, in the order above; none when the API does not answer.
    std::vector<SMediaFolder> GetFolderAndStorageInfo(const std::wstring& serialNumber);

private:
    void RegisterAgain(IHUBAPIDeviceNotify* listener);
    void LoadDeviceInfo(const std::wstring& serialNumber, CXTELADevice& device);

    // While closed, the one that a release took away.
    IHUBAPIDeviceNotify* m_listener = nullptr;
};
