#include "connectivity/XTELADeviceManager.h"

#include <algorithm>
#include <array>
#include <span>

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"
#include "utility/XText.h"

namespace {

constexpr LONG kDeviceApiVersion = 0x20;
constexpr DWORD kMaxDevices = 128;

constexpr std::array kFolderKinds{L"Music",      L"Images",   L"Videos",
                                  L"Recordings", L"Graphics", L"Tones"};

// Two entries for each kind of folder: the question for its path, then that for its memory.
using FolderQuestions = std::array<TELA_REQUEST_ENTRY, 2 * kFolderKinds.size()>;

FolderQuestions MakeFolderQuestions() {
    FolderQuestions questions{};
    for (size_t i = 0; i < questions.size(); ++i) {
        questions[i] = {.size = sizeof(TELA_REQUEST_ENTRY),
                        .selector = i % 2 == 0 ? kTelaAskFolderPath : kTelaAskFolderMemory,
                        .folderKind = kFolderKinds[i / 2]};
    }
    return questions;
}

std::vector<SMediaFolder> AnsweredFolders(const FolderQuestions& questions) {
    std::vector<SMediaFolder> folders;
    for (size_t i = 0; i < kFolderKinds.size(); ++i) {
        const TELA_REQUEST_ENTRY& path = questions[2 * i];
        const TELA_REQUEST_ENTRY& memory = questions[2 * i + 1];
        if (path.status != kTelaOk) continue;
        folders.push_back({.kind = kFolderKinds[i],
                           .path = std::wstring(TextOrEmpty(path.answer)),
                           .memoryName = std::wstring(TextOrEmpty(memory.answer))});
    }
    return folders;
}

}  // namespace

CXTELADeviceManager::~CXTELADeviceManager() {
    try {
        Clear();
    } catch (...) {
        LogSwallowedText();
    }
}

void CXTELADeviceManager::Init() try {
    if (IsOpen()) Clear();
    // Taken first, so that forgetting a handle of an earlier load does not end the module.
    CXTelaFamilyReference family(TelaFamily::HUBAPI, kDeviceApiVersion);
    if (m_handle.IsHeld()) Close();

    const CTelaModulePin pin(TelaFamily::HUBAPI);
    CheckPinned(pin);
    TelaHandle handle = 0;
    CheckTela(TELAOpenDM(&handle));
    m_family = std::move(family);
    m_handle.Set(handle, pin);
    if (m_listener) RegisterAgain();
} catch (...) {
    RethrowTraced();
}

void CXTELADeviceManager::Clear() try {
    const ScopeExit close([this] {
        Close();
        m_listener = nullptr;
    });
    StopListening();
} catch (...) {
    RethrowTraced();
}

// Closes again when the API refuses, so that the next Init tries again.
void CXTELADeviceManager::RegisterAgain() {
    ScopeExit close([this] { Close(); });
    CheckTela(TELARegisterDMNotifyIF(m_handle, kTelaRegister, m_listener));
    m_registered = true;
    close.Dismiss();
}

void CXTELADeviceManager::Close() noexcept {
    if (const TelaHandle handle = m_handle.Take()) TELACloseDM(handle);
    m_registered = false;
    m_family.Reset();
}

void CXTELADeviceManager::StartListening(IHUBAPIDeviceNotify* listener) try {
    StopListening();
    CheckTela(TELARegisterDMNotifyIF(m_handle, kTelaRegister, listener));
    m_listener = listener;
    m_registered = true;
} catch (...) {
    RethrowTraced();
}

// A handle of an earlier load reads as closed: the release took its registration away with it.
void CXTELADeviceManager::StopListening() try {
    if (m_registered && IsOpen()) {
        CheckTela(TELARegisterDMNotifyIF(m_handle, kTelaUnregister, m_listener));
    }
    m_listener = nullptr;
    m_registered = false;
} catch (...) {
    RethrowTraced();
}

CXTELADevice CXTELADeviceManager::GetDevice(const std::wstring& serialNumber) try {
    const CTelaModulePin pin(TelaFamily::HUBAPI);
    TELA_DEVICE record{};
    CheckTela(TELAGetDevice(m_handle, serialNumber.c_str(), &record));
    const ScopeExit release([&] { TELAFreeDeviceStructure(1, &record); });

    CXTELADevice device(record);
    LoadDeviceInfo(serialNumber, device);
    return device;
} catch (...) {
    RethrowTraced();
}

std::vector<CXTELADevice> CXTELADeviceManager::GetConnectedDevices() try {
    const CTelaModulePin pin(TelaFamily::HUBAPI);
    TELA_DEVICE records[kMaxDevices]{};
    DWORD count = kMaxDevices;
    CheckTela(TELAGetDevices(m_handle, &count, records));
    count = std::min(count, kMaxDevices);
    const ScopeExit release([&] { TELAFreeDeviceStructure(count, records); });

    std::vector<CXTELADevice> devices;
    for (const TELA_DEVICE& record : std::span(records, count)) {
        CXTELADevice& device = devices.emplace_back(record);
        LoadDeviceInfo(device.serialNumber, device);
    }
    return devices;
} catch (...) {
    RethrowTraced();
}

std::vector<SMediaFolder> CXTELADeviceManager::GetFolderAndStorageInfo(
    const std::wstring& serialNumber) try {
    FolderQuestions questions = MakeFolderQuestions();
    TELA_REQUEST request{
        .size = sizeof request, .entryCount = questions.size(), .entries = questions.data()};
    void* info = &request;

    const CTelaModulePin pin(TelaFamily::HUBAPI);
    const ScopeExit release([&] { TELAFreeDeviceInfoStructure(kTelaDeviceRequest, info); });
    if (TELAGetDeviceInfo(m_handle, serialNumber.c_str(), kTelaDeviceRequest, &info) != kTelaOk) {
        return {};
    }
    return AnsweredFolders(questions);
} catch (...) {
    RethrowTraced();
}

// The caller pins the family.
void CXTELADeviceManager::LoadDeviceInfo(const std::wstring& serialNumber, CXTELADevice& device) {
    void* info = nullptr;
    if (TELAGetDeviceInfo(m_handle, serialNumber.c_str(), kTelaDeviceInfo, &info) != kTelaOk) {
        return;
    }
    const ScopeExit release([&] { TELAFreeDeviceInfoStructure(kTelaDeviceInfo, info); });
    if (info) device.LoadFrom(*static_cast<const TELA_DEVICE_INFO*>(info));
}
