#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

CKFileSystemTransfer::CKFileSystemTransfer()
    : CXWorkerThreadHost(L"CKFileSystemTransfer::CKFileSystemTransfer") {}

HRESULT CKFileSystemTransfer::FinalConstruct() noexcept try {
    m_doneEvent.Init(/*manualReset=*/false, /*initialState=*/false);
    m_result = m_factory.NewList();
    m_input = m_factory.NewList();
    m_factory.Clear();
    return S_OK;
} catch (...) {
    LogSwallowed(CXLogLevel::Debug);
    return E_FAIL;
}

// FinalRelease waits for the worker, and the worker waits for the listener that it has called.
CComLifetime::Teardown CKFileSystemTransfer::OnLastRelease() noexcept {
    m_run.Settle(Outcome::Aborted);
    return IsInsideEvent() ? Teardown::OnAnotherThread : Teardown::Now;
}

void CKFileSystemTransfer::FinalRelease() noexcept try {
    try {
        const CXSharedLock::CHolder hold(m_connectionLock, CXSharedLock::Mode::Shared);
        if (m_run.IsAborted() && HasPhoneCallsUnderWay()) CancelPhoneCalls();
    } catch (...) {
        LogSwallowed();
    }
    StopWorkerThread();
    m_core.Uninitialize();
    m_configuration = {};
    m_result = {};
    m_input = {};
    m_factory.Clear();
} catch (...) {
    LogSwallowed();
}

CXTELAFileSystem& CKFileSystemTransfer::FileSystem() {
    return m_core.GetFileSystem(m_serialNumber, kTelaAnyMedium);
}

CXTELAContentAccess& CKFileSystemTransfer::ContentAccess() {
    return m_core.GetContentAccess(m_serialNumber, kTelaAnyMedium);
}

CKItem CKFileSystemTransfer::Configuration() {
    const CXLockHolder hold(m_objectLock);
    return m_configuration;
}

TargetPathMap CKFileSystemTransfer::TargetPaths() {
    const CXLockHolder hold(m_objectLock);
    return m_targetPathMap;
}

CKFileSystemTransfer::CTurn::CTurn(CKFileSystemTransfer& transfer, Here where)
    : m_keepAlive(&transfer) {
    if (transfer.IsInsideEvent()) throw SystemError(ERROR_POSSIBLE_DEADLOCK, where);
    m_hold.emplace(transfer.m_commandLock);
    transfer.StopWorkerThread();
}
