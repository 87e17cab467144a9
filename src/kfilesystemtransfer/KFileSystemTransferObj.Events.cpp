#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KMemoryFigures.h"
#include "utility/XCatchChain.h"
#include "utility/XLogging.h"

namespace {

TransferEventType ItemEventOf(TransferOperation operation) {
    switch (operation) {
        case TransferOperation::Send:
            return TransferEventType::ItemSent;
        case TransferOperation::Delete:
            return TransferEventType::ItemDeleted;
        default:
            return TransferEventType::ItemReceived;
    }
}

}  // namespace

CKItem CKFileSystemTransfer::NewEvent(TransferOperation operation, TransferEventType type) {
    CKItem event = m_factory.NewItem();
    event.Set(prop::event::Method, operation);
    event.Set(prop::event::EventType, type);
    return event;
}

void CKFileSystemTransfer::DispatchEvent(TransferEventType type) try {
    const CKItem event = NewEvent(m_run.Operation(), type);
    event.Set(prop::event::Item, nullptr);
    CKEventDispatcher::DispatchEvent(event.Get());
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::DispatchEventError(const std::wstring& errorXml) try {
    const CKItem event = NewEvent(m_run.Operation(), TransferEventType::Error);
    event.Set(prop::event::ErrorXML, errorXml);
    CKEventDispatcher::DispatchEvent(event.Get());
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::DispatchEventItem(TransferOperation operation, TransferEventType type,
                                             TransferItemStatus status, const CKItem& item) try {
    const CKItem event = NewEvent(operation, type);
    event.Set(prop::event::ItemStatus, status);
    event.Set(prop::event::Item, item.Get());
    CKEventDispatcher::DispatchEvent(event.Get());
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::DispatchEventProgress(const CKItem& item, const SKProgress& progress,
                                                 std::int64_t doneOfItem,
                                                 std::int64_t totalOfItem) try {
    const CKItem event = m_factory.NewItem();
    event.Add(prop::event::Method, m_run.Operation());
    event.Add(prop::event::EventType, TransferEventType::Progress);
    event.Add(prop::event::SerialNumber, m_serialNumber);
    event.Add(prop::event::Done, progress.doneBytes);
    event.Add(prop::event::Total, progress.totalBytes);
    event.Add(prop::event::DoneItemCount, progress.doneItems);
    event.Add(prop::event::TotalItemCount, progress.totalItems);
    event.Add(prop::event::DoneItem, doneOfItem);
    event.Add(prop::event::TotalItem, totalOfItem);
    if (item) event.Add(prop::event::Item, item.Get());

    if (CXLogging::IsDebuggingLevel()) {
        CXLogRecord(CXLogLevel::Debug).Print(L"Progress event:\n%s\n", event.ToText().c_str());
    }
    CKEventDispatcher::DispatchEvent(event.Get());
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::ReportItem(const CKItem& item, TransferItemStatus status) {
    DispatchEventItem(m_run.Operation(), ItemEventOf(m_run.Operation()), status, item);
}

// Without an item, or without its size, a step counts as one "byte".
void CKFileSystemTransfer::UpdateCompletedItemProgress(const CKItem& item) try {
    const bool hasSize = item && item.Has(prop::Size);
    const std::int64_t size = hasSize ? SaturatedSize(item.UInt64(prop::Size)) : 0;
    m_run.progress.doneBytes = SaturatedSum(m_run.progress.doneBytes, hasSize ? size : 1);
    ++m_run.progress.doneItems;
    DispatchEventProgress(item, m_run.progress, size, size);
} catch (...) {
    RethrowTraced();
}

TelaResult CKFileSystemTransfer::OnFSOperationState(DWORD state, DWORD /*detail*/, DWORD bytesDone,
                                                    DWORD bytesTotal) try {
    if (m_run.IsAborted()) CancelFileSystemCall();
    if (state == kTelaStateCopying && bytesTotal != 0) {
        SKProgress progress = m_run.progress;
        progress.doneBytes = SaturatedSum(progress.doneBytes, bytesDone);
        DispatchEventProgress({}, progress, bytesDone, bytesTotal);
    }
    return kTelaOk;
} catch (...) {
    LogSwallowed();
    return kTelaUnknownError;
}

TelaResult CKFileSystemTransfer::OnFSNotification(DWORD /*value*/) {
    return kTelaOk;
}
