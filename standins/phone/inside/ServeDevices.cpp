// Device management.

#include <algorithm>

#include "standins/phone/inside/Hub.h"
#include "standins/phone/inside/Visit.h"

namespace phone {
namespace {

std::span<TELA_REQUEST_ENTRY> EntriesOf(const TELA_REQUEST& request) {
    return {request.entries, request.entryCount};
}

}  // namespace

TelaResult Visit::TELAOpenDM(TelaHandle* manager) {
    Open<Manager>(nullptr, manager);
    return kTelaOk;
}

TelaResult Visit::TELACloseDM(TelaHandle manager) {
    const auto session = Find<Manager>(manager);
    if (session) hub::RemoveListener(*session);
    return Close(session);
}

TelaResult Visit::TELARegisterDMNotifyIF(TelaHandle manager, DWORD action,
                                         IHUBAPIDeviceNotify* listener) {
    const auto session = Find<Manager>(manager);
    if (!session) return kTelaInvalidHandle;
    if (!IsListenerChangeValid(action, listener, session->listener)) return kTelaInvalidParameter;
    hub::RemoveListener(*session);
    if (action == words::kRegister) session->listener = listener;
    return kTelaOk;
}

void Visit::LendDevice(const Description& description, TELA_DEVICE& device) const {
    const auto loan = std::make_shared<Loan>();
    device = {.serialNumber = loan->CopyOrNull(description.serialNumber),
              .name = loan->CopyOrNull(description.name),
              .productCode = loan->CopyOrNull(description.productCode),
              .manufacturer = loan->CopyOrNull(description.manufacturer),
              .connections = loan->New<TELA_CONNECTION>(description.connections.size())};
    for (const Connection& connection : description.connections) {
        device.connections[device.connectionCount++] = {.medium = connection.medium,
                                                        .state = connection.state};
    }
    Lend(Lent::Device, device.connections, &device, loan);
}

TelaResult Visit::TELAGetDevices(TelaHandle manager, DWORD* count, TELA_DEVICE* devices) {
    if (!Find<Manager>(manager)) return kTelaInvalidHandle;
    *count = std::min<DWORD>(*count, hub::Devices().size());
    for (DWORD i = 0; i < *count; ++i) LendDevice(hub::Devices()[i]->Described(), devices[i]);
    return kTelaOk;
}

TelaResult Visit::TELAGetDevice(TelaHandle manager, const wchar_t* serialNumber,
                                TELA_DEVICE* device) {
    if (!Find<Manager>(manager)) return kTelaInvalidHandle;
    const auto found = hub::Find(TextOf(serialNumber));
    if (!found) return kTelaDeviceNotConnected;
    LendDevice(found->Described(), *device);
    return kTelaOk;
}

TelaResult Visit::TELAFreeDeviceStructure(DWORD count, TELA_DEVICE* devices) {
    TelaResult result = kTelaOk;
    for (const TELA_DEVICE& device : std::span(devices, count)) {
        result |= TakeBack(Lent::Device, device.connections, &device);
    }
    return result;
}

void Visit::Answer(const Description& description, TELA_REQUEST& request) const {
    CheckSize(request);
    const auto loan = std::make_shared<Loan>();
    for (TELA_REQUEST_ENTRY& entry : EntriesOf(request)) {
        CheckSize(entry);
        const auto folder = std::ranges::find(description.mediaFolders, TextOf(entry.folderKind),
                                              &MediaFolder::kind);
        entry.status = kTelaNotSupportedByDevice;
        if (folder == description.mediaFolders.end()) continue;
        if (entry.selector != words::kAskFolderPath && entry.selector != words::kAskFolderMemory)
            continue;
        entry.status = kTelaOk;
        entry.answer = loan->CopyOrNull(entry.selector == words::kAskFolderPath ? folder->path
                                                                                : folder->storage);
    }
    Lend(Lent::Answers, &request, &request, loan);
}

TelaResult Visit::TELAGetDeviceInfo(TelaHandle manager, const wchar_t* serialNumber, DWORD kind,
                                    void** info) {
    if (!Find<Manager>(manager)) return kTelaInvalidHandle;
    const auto device = hub::Find(TextOf(serialNumber));
    if (!device) return kTelaDeviceNotConnected;
    const Description& description = device->Described();

    if (kind == words::kDeviceRequest) {
        Answer(description, *static_cast<TELA_REQUEST*>(*info));
        return kTelaOk;
    }
    if (kind != words::kDeviceInfo) return kTelaInvalidParameter;
    if (!description.info) return kTelaNotSupportedByDevice;

    const auto loan = std::make_shared<Loan>();
    auto* answer = loan->New<TELA_DEVICE_INFO>();
    answer->deviceType = description.info->deviceType;
    answer->model = loan->CopyOrNull(description.info->model);
    answer->softwareVersion = loan->CopyOrNull(description.info->softwareVersion);
    *info = answer;
    Lend(Lent::DeviceInfo, answer, info, loan);
    return kTelaOk;
}

TelaResult Visit::TELAFreeDeviceInfoStructure(DWORD kind, void* info) {
    if (kind != words::kDeviceRequest) return TakeBack(Lent::DeviceInfo, info, nullptr);

    // The request is the caller's own, and may be freed although it was never answered.
    const bool hasAnswers = std::ranges::any_of(EntriesOf(*static_cast<TELA_REQUEST*>(info)),
                                                &TELA_REQUEST_ENTRY::answer);
    if (!hasAnswers && !TheBooks().IsLent(Lent::Answers, ToWord(info))) return kTelaOk;
    return TakeBack(Lent::Answers, info, info);
}

}  // namespace phone
