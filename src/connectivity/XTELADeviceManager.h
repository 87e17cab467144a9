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

    // Registers the listener again that a release took away with the last handle. When the API
    // refuses the open or the registration, it stays closed and keeps the listener for the next.
    void Init();
    // Closes also when the listener cannot be unregistered, and then raises that error. The
    // listener is forgotten either way.
    void Clear();

    // Replaces the listener, which is not owned. A listener that the API refuses is not kept.
    void StartListening(IHUBAPIDeviceNotify* listener);
    // Forgets the listener, and takes it off the handle where it is registered. Should the API
    // refuse, it stays registered until the handle is closed, and the error is raised.
    void StopListening();

    CXTELADevice GetDevice(const std::wstring& serialNumber);
    std::vector<CXTELADevice> GetConnectedDevices();
    // The kinds that the phone has, in the order above; none when the API does not answer.
    std::vector<SMediaFolder> GetFolderAndStorageInfo(const std::wstring& serialNumber);

private:
    void RegisterAgain();
    // Keeps the listener, for the registration ends with the handle.
    void Close() noexcept;
    void LoadDeviceInfo(const std::wstring& serialNumber, CXTELADevice& device);

    // The listener that the owner wants, registered or not.
    IHUBAPIDeviceNotify* m_listener = nullptr;
    // Whether it is registered on the handle in hand, the only one that may take it off.
    bool m_registered = false;
};
