#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"
#include "utility/XVariant.h"

namespace {

// What the numbers stand for is the host's affair.
constexpr long kCapabilities[] = {1, 3, 4, 7, 9};

DWORD FlagsWord(const VARIANT& flags) {
    return CXVariant::IsIntegerType(flags) ? static_cast<DWORD>(CXVariant::ToInt(flags)) : 0;
}

}  // namespace

STDMETHODIMP CKFileSystemTransfer::Send(IKEnum* items, VARIANT flags) try {
    const CTurn turn(*this);
    Clear(TransferOperation::Send, flags);
    TakeInput(items);
    return RunOperation(nullptr);
} catch (...) {
    return ReportError();
}

STDMETHODIMP CKFileSystemTransfer::Enum(VARIANT flags, VARIANT /*reserved*/, IKEnum** result) try {
    if (!result) return E_POINTER;
    const CTurn turn(*this);
    Clear(TransferOperation::Enum, flags);
    {
        const CXLockHolder hold(m_objectLock);
        m_acceptedTypes = m_configuration.Texts(prop::config::AcceptedTypes);
    }
    return RunOperation(result);
} catch (...) {
    return ReportError();
}

STDMETHODIMP CKFileSystemTransfer::Fetch(IKEnum* items, VARIANT flags, IKEnum** result) try {
    if (!result) return E_POINTER;
    const CTurn turn(*this);
    Clear(TransferOperation::Fetch, flags);
    TakeInput(items);
    return RunOperation(result);
} catch (...) {
    return ReportError();
}

STDMETHODIMP CKFileSystemTransfer::Delete(IKEnum* items, VARIANT flags) try {
    const CTurn turn(*this);
    Clear(TransferOperation::Delete, flags);
    TakeInput(items);
    return RunOperation(nullptr);
} catch (...) {
    return ReportError();
}

// An Abort cancels only the run that it settles, and lets go only that run's caller. Its cancels
// share the connection lock, which every worker takes alone as it starts: so no cancel of this run
// reaches the next one, although the next caller may already have begun it meanwhile.
STDMETHODIMP CKFileSystemTransfer::Abort() try {
    const CXSharedLock::CHolder holdConnection(m_connectionLock, CXSharedLock::Mode::Shared);
    std::optional<std::uint32_t> abortedRun;
    {
        const CXLockHolder hold(m_abortLock);
        if (m_run.Settle(Outcome::Aborted) == Outcome::Aborted) abortedRun = m_run.Number();
    }
    // A run that is over has no calls to cancel, although an earlier Abort may have ended it and so
    // settled it already, and a worker yet to start finds its run aborted. The refresh record goes
    // all the same.
    if (abortedRun && HasPhoneCallsUnderWay()) {
        CancelPhoneCalls();
    } else {
        ForgetRefresh();
    }
    if (!abortedRun) return S_OK;
    const CXLockHolder hold(m_abortLock);
    if (abortedRun == m_run.Number()) m_doneEvent.Set();
    return S_OK;
} catch (...) {
    return ReportError();
}

STDMETHODIMP CKFileSystemTransfer::put_AllowReceive(VARIANT_BOOL /*allow*/) {
    return S_OK;
}

STDMETHODIMP CKFileSystemTransfer::QueryCapability(long capability, VARIANT_BOOL* supported) {
    if (!supported) return E_POINTER;
    *supported = std::ranges::count(kCapabilities, capability) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CKFileSystemTransfer::SetItemStatus(IKItem* /*item*/, long /*status*/) {
    return E_NOTIMPL;
}

STDMETHODIMP CKFileSystemTransfer::CopyKDSFailedOnOOM(VARIANT_BOOL /*failed*/) {
    const CXLockHolder hold(m_objectLock);
    return S_OK;
}

// Forgets the last run and begins the next. From here on an Abort counts for the new one.
void CKFileSystemTransfer::Clear(TransferOperation operation, const VARIANT& flags) try {
    {
        const CXLockHolder hold(m_abortLock);
        m_run.Begin(operation, FlagsWord(flags));
        m_doneEvent.Reset();
        if (operation == TransferOperation::Enum) {
            m_enumUseContentAccess = m_run.Has(TransferFlags::EnumUseContentAccess);
        }
    }
    // The host may still hold the last result, and may be passing it back as the input.
    m_result = m_factory.NewList();
    m_input.Clear();
} catch (...) {
    RethrowTraced();
}

// A Delete has no bytes to count, so it counts its items.
void CKFileSystemTransfer::TakeInput(IKEnum* items) {
    m_input.Append(CKItemList(items));
    m_run.progress.totalItems = m_input.Count();
    m_run.progress.totalBytes = m_run.Operation() == TransferOperation::Delete
                                    ? m_run.progress.totalItems
                                    : CKFileSystemUtils::GetTotalSize(m_input);
}

// Starts the worker and, for a synchronous command, waits for the outcome. `result` may be null.
HRESULT CKFileSystemTransfer::RunOperation(IKEnum** result) {
    StartWorkerThread();
    if (!m_run.Has(TransferFlags::Asynchronous)) {
        m_doneEvent.WaitForEvent(INFINITE);
        const Outcome outcome = m_run.GetOutcome();

        // After an abort the worker may still be finishing. Only Fetch waits for that, so that
        // nothing is written to the PC once the host has been told that it did not succeed.
        if (outcome != Outcome::Completed && m_run.Operation() == TransferOperation::Fetch) {
            StopWorkerThread();
            m_result = {};
        }
        if (outcome == Outcome::Aborted) return E_ABORT;
        if (outcome != Outcome::Completed) throw CXException(m_run.error);
    }
    if (result) *result = m_result.Share();
    return S_OK;
}

// Only from the worker's start until its final event: a worker that is still finishing after that
// event has nothing left at the phone.
bool CKFileSystemTransfer::HasPhoneCallsUnderWay() const {
    return IsWorkerRunning() && !m_run.ArePhoneCallsOver();
}

// The caller holds the connection lock shared. A cancel from the host's listener, inside the copy
// that another cancel waits for, shares it too: only a worker as it starts, or Init, holds it
// alone, and neither can be waiting while a copy runs.
void CKFileSystemTransfer::CancelPhoneCalls() {
    // Also when the phone cannot be reached: the host may have missed changes all the same.
    const ScopeExit forgetRefresh([this] { ForgetRefresh(); });
    // A read of the content is told even when the file system refuses its cancel: untold, it would
    // go on to its end. The refusal is still the Abort's error.
    std::exception_ptr refused;
    try {
        CancelFileSystemCall();
    } catch (...) {
        refused = std::current_exception();
    }
    if (m_enumUseContentAccess) ContentAccess().Cancel();
    if (refused) std::rethrow_exception(refused);
}

// After an Abort the next Enum through content access lists the whole phone.
void CKFileSystemTransfer::ForgetRefresh() noexcept {
    if (m_enumUseContentAccess) DeleteLastRefreshRegistry();
}

// A cancel that arrives just before a copy or a walk begins finds nothing to end. The callbacks of
// both therefore call this again when they see the run aborted. The worker is inside that call
// meanwhile, so the file system stays open without a lock.
void CKFileSystemTransfer::CancelFileSystemCall() {
    m_core.CancelFileSystem();
}
