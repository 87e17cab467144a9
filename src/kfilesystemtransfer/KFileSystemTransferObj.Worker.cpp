#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include <algorithm>

#include "connectivity/XTelaError.h"
#include "kfilesystemtransfer/TransferErrorCodes.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"
#include "utility/XSystemError.h"

namespace {

constexpr TelaMedium kConnectionMediumPreference[] = {0x10, 0x04, 0x02, 0x08};

constexpr struct {
    TelaResult cause;
    SXError explanation;
} kExplanations[] = {
    {kTelaDeviceMemoryFull, TransferErrorCodes::RemoteMemoryFull},
    {kTelaPcMemoryFull, TransferErrorCodes::LocalMemoryFull},
    {kTelaConnectionLost, TransferErrorCodes::DeviceDisconnected},
};

TelaMedium PreferredMedium(const CXTELADevice& device) {
    for (const TelaMedium medium : kConnectionMediumPreference) {
        if (std::ranges::count(device.connections, medium, &CXTELADeviceConnInfo::medium)) {
            return medium;
        }
    }
    return kTelaAnyMedium;
}

// Hosts show the newest entry that is no trace entry, so the plain words go last.
CXException Explained(CXException error, Here where = {}) {
    for (const auto& [cause, explanation] : kExplanations) {
        if (HasTelaResult(error, cause)) return error.AddError(explanation, where);
    }
    return error;
}

}  // namespace

void CKFileSystemTransfer::WorkerProc(void* /*argument*/) {
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const ScopeExit finish([&] {
        m_doneEvent.Set();
        if (SUCCEEDED(apartment)) CoUninitialize();
    });

    // Hosts expect this first cancelled event as well as the final one.
    if (m_run.IsAborted()) DispatchEvent(TransferEventType::Cancelled);
    try {
        CheckHResult(apartment);
        UpdateConnectionMedium();
        RunHandler();
    } catch (...) {
        m_run.error = Explained(CaptureTraced());
    }
    m_run.EndPhoneCalls();
    DispatchFinalEvent();
}

// Every run begins here, holding the connection lock alone: it waits for the cancels of an Abort
// still under way, which are an earlier run's. A phone with a preferred medium also has its file
// system reopened for every operation, and so never under a cancel.
void CKFileSystemTransfer::UpdateConnectionMedium() try {
    const TelaMedium medium = PreferredMedium(m_core.GetDeviceManager().GetDevice(m_serialNumber));
    const CXLockHolder holdStorages(m_storageLock);
    const CXSharedLock::CHolder holdConnection(m_connectionLock, CXSharedLock::Mode::Alone);
    if (medium != kTelaAnyMedium) m_core.ReopenFileSystem(m_serialNumber, medium);
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::RunHandler() {
    switch (m_run.Operation()) {
        case TransferOperation::Send:
            return HandleSend();
        case TransferOperation::Enum:
            return HandleEnum();
        case TransferOperation::Fetch:
            return HandleFetch();
        case TransferOperation::Delete:
            return HandleDelete();
    }
}

// An abort outranks any error. Without one, even the API's "cancelled" is an error: the operation
// stopped short.
void CKFileSystemTransfer::DispatchFinalEvent() {
    switch (m_run.Settle(m_run.error.IsEmpty() ? Outcome::Completed : Outcome::Failed)) {
        case Outcome::Aborted:
            return DispatchEvent(TransferEventType::Cancelled);
        case Outcome::Completed:
            return DispatchEvent(TransferEventType::Completed);
        default:
            return DispatchEventError(m_run.error.ToXML());
    }
}

// The rule for a failed item, which all operations share. When the work raises, the item is
// reported as failed; the API's file and folder errors then give false, so that the operation goes
// on, and any other error is passed on and ends it.
bool CKFileSystemTransfer::AttemptItem(const CKItem& item, const std::function<void()>& work,
                                       Here where) try {
    work();
    return true;
} catch (...) {
    const CXException error = CaptureTraced(where);
    ReportItem(item, TransferItemStatus::Failed);
    const TelaErrorGroup group = GroupOf(TelaResultOf(error));
    if (group == TelaErrorGroup::File || group == TelaErrorGroup::Folder) return false;
    throw CXException(error);
}
