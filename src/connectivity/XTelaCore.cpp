#include "connectivity/XTelaCore.h"

#include "utility/XCatchChain.h"

namespace {

constexpr LONG kCommonApiVersion = 10;

// A wrapper that fails must not keep the others open. One that a release closed still gives its
// family back.
template <class Wrapper>
void ClearLogged(Wrapper& wrapper, Here where = {}) noexcept try {
    wrapper.Clear();
} catch (...) {
    LogSwallowedText(where);
}

}  // namespace

void CXTelaCore::Initialize() try {
    const CXLockHolder holder(m_lock);
    if (!m_commonFamily) {
        m_commonFamily = CXTelaFamilyReference(TelaFamily::GLUEAPI, kCommonApiVersion);
    }
} catch (...) {
    RethrowTraced();
}

void CXTelaCore::Uninitialize() noexcept {
    ClearLogged(m_deviceManager);
    ClearLogged(m_fileSystem);
    ClearLogged(m_synchronization);
    ClearLogged(m_contentAccess);
    m_commonFamily.Reset();
}

CXTELADeviceManager& CXTelaCore::GetDeviceManager() try {
    const CXLockHolder holder(m_lock);
    Initialize();
    if (!m_deviceManager.IsOpen()) m_deviceManager.Init();
    return m_deviceManager;
} catch (...) {
    RethrowTraced();
}

CXTELAFileSystem& CXTelaCore::GetFileSystem(const std::wstring& serialNumber,
                                            TelaMedium medium) try {
    const CXLockHolder holder(m_lock);
    Initialize();
    m_fileSystem.Init(serialNumber, medium);
    return m_fileSystem;
} catch (...) {
    RethrowTraced();
}

CXTELAContentAccess& CXTelaCore::GetContentAccess(const std::wstring& serialNumber,
                                                  TelaMedium medium) try {
    const CXLockHolder holder(m_lock);
    Initialize();
    m_contentAccess.Init(serialNumber, medium);
    return m_contentAccess;
} catch (...) {
    RethrowTraced();
}

CXTELAFileSystem& CXTelaCore::ReopenFileSystem(const std::wstring& serialNumber,
                                               TelaMedium medium) try {
    const CXLockHolder holder(m_lock);
    Initialize();
    m_fileSystem.Reopen(serialNumber, medium);
    return m_fileSystem;
} catch (...) {
    RethrowTraced();
}

void CXTelaCore::CancelFileSystem() try {
    if (m_fileSystem.IsOpen()) m_fileSystem.Cancel();
} catch (...) {
    RethrowTraced();
}

void CXTelaCore::ClearFileSystem(const std::wstring& serialNumber) try {
    const CXLockHolder holder(m_lock);
    Initialize();
    const bool concerned = serialNumber.empty() || serialNumber == m_fileSystem.GetSerialNumber();
    if (concerned) m_fileSystem.Clear();
} catch (...) {
    RethrowTraced();
}
