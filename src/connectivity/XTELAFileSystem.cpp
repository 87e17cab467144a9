#include "connectivity/XTELAFileSystem.h"

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"

namespace {

constexpr LONG kFileSystemApiVersion = 0x20;

}  // namespace

CXTELAFileSystem::~CXTELAFileSystem() {
    try {
        Clear();
    } catch (...) {
        LogSwallowedText();
    }
}

void CXTELAFileSystem::Init(const std::wstring& serialNumber, TelaMedium medium) try {
    if (IsOpen()) {
        if (serialNumber == m_serialNumber) return;
        Clear();
    }
    // Taken first, so that forgetting a handle of an earlier load does not end the module.
    CXTelaFamilyReference family(TelaFamily::VOLAPI, kFileSystemApiVersion);
    if (m_handle.IsHeld()) Clear();

    m_serialNumber = serialNumber;
    m_medium = medium;
    const CTelaModulePin pin(TelaFamily::VOLAPI);
    CheckPinned(pin);
    TelaHandle handle = 0;
    CheckTela(TELAOpenFS(m_serialNumber.c_str(), &m_medium, &handle, &m_openResult));
    m_family = std::move(family);
    m_handle.Set(handle, pin);
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::Clear() try {
    const ScopeExit close([&] {
        if (const TelaHandle handle = m_handle.Take()) TELACloseFS(handle);
        m_listener = nullptr;
        m_family.Reset();
    });
    StopListening();
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::Reopen(const std::wstring& serialNumber, TelaMedium medium) try {
    const CXTelaFamilyReference holdFamily(TelaFamily::VOLAPI, kFileSystemApiVersion);
    if (IsOpen()) Clear();
    Init(serialNumber, medium);
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::StartListening(IVOLAPINotify* listener) try {
    StopListening();
    CheckTela(TELARegisterFSNotifyIF(m_handle, kTelaRegister, listener));
    m_listener = listener;
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::StopListening() try {
    if (m_listener && IsOpen()) {
        CheckTela(TELARegisterFSNotifyIF(m_handle, kTelaUnregister, m_listener));
    }
    m_listener = nullptr;
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::Cancel() try {
    // A cancel that waits for the running call answers that the call was cancelled.
    const TelaResult result = TELACancel(m_handle);
    if (result != kTelaNothingRunning && result != kTelaCancelled) CheckTela(result);
} catch (...) {
    RethrowTraced();
}
