#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "kfilesystemtransfer/KPhonePaths.h"
#include "kfilesystemtransfer/operations/KMetadataProperties.h"
#include "kfilesystemtransfer/operations/KRefreshRecord.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

// Some phones give the folder in the record's folder, others in front of its name.
void WriteLocation(const CKItem& item, const CXCAFileInfo& record) {
    std::wstring_view folder = record.folder.path;
    std::wstring_view name = record.name;
    if (const size_t last = name.rfind(L'\\'); last != std::wstring_view::npos) {
        if (folder.find(L'\\') == std::wstring_view::npos) folder = name.substr(0, last);
        name.remove_prefix(last + 1);
    }
    CKFileSystemUtils::SetPhoneLocation(item, RootedFolder(folder), name);
}

void WriteFileProperties(const CKItem& item, const CXCAFileInfo& record) {
    const std::wstring extension = CXFileUtilities::GetFileExtension(record.name);
    item.Set(prop::DeviceItemID, record.itemID.Text());
    item.Set(prop::Title, CXFileUtilities::GetFilenameWithoutExtension(record.name));
    item.Set(prop::ItemType, CKFileSystemUtils::FileExtensionToMimeType(extension));
    item.Set(prop::LastModifiedDate, record.date);
    item.Set(prop::CreationDate, record.date);
    item.Set(prop::Size, record.size);
    WriteLocation(item, record);
}

}  // namespace

// Lists every item of the phone, or those that changed since the refresh record was written. The
// record moves on only after the host has been told of them all.
void CKFileSystemTransfer::UpdateMetadataUsingMEDAPI() try {
    const CXLogRecord log(CXLogLevel::Debug);
    log.Print(L"Inside UpdateMetadataUsingMEDAPI method...");
    const CKRefreshRecord refreshRecord(m_serialNumber);
    std::int64_t position = refreshRecord.Read();
    const bool incremental = position != 0;

    // The records stay until the end: letting each go as its item is made leaves the heap full of
    // holes that the host's items then search. Their pictures, the most of them, go at once.
    CXCAFileInfoList records = ReadContentRecords(position);
    for (CXCAFileInfo& record : records) {
        if (m_run.IsAborted()) break;
        ListContentRecord(record, incremental);
        record.DropPicture();  // its item holds a copy now
    }
    if (!incremental) {
        // Hosts recognise the full-refresh event by Method 4, although an Enum sends it.
        DispatchEventItem(TransferOperation::Delete, TransferEventType::FullRefresh,
                          TransferItemStatus::Done, m_factory.NewItem());
    }
    // A progress event that fails ends the Enum in error, so it goes before the record moves on.
    UpdateCompletedItemProgress();

    if (!m_run.IsAborted()) refreshRecord.Write(position);
    // Abort deletes the record too, but perhaps just before it was written here.
    if (m_run.IsAborted()) DeleteLastRefreshRegistry();
    log.Print(L"Leaving UpdateMetadataUsingMEDAPI method...");
} catch (...) {
    RethrowTraced();
}

// Only an Abort of this run may cut the read short: the host would take a part for the whole. The
// cancels of earlier runs are forgotten before the run is asked whether it was aborted, so that an
// Abort after the question still reaches the read. Opening the connection can take a while.
CXCAFileInfoList CKFileSystemTransfer::ReadContentRecords(std::int64_t& position) {
    CXCAFileInfoList records;
    if (m_run.IsAborted()) return records;
    CXTELAContentAccess& access = ContentAccess();
    access.ForgetCancel();
    if (m_run.IsAborted()) return records;
    const bool incremental = position != 0;
    try {
        if (!access.GetMetaData(records, position) && !m_run.IsAborted()) {
            throw TelaError(kTelaCancelled);
        }
    } catch (...) {
        // The phone has no log of the recorded position any more, so only a full read finds what
        // it holds. Left alone, the record would fail every later refresh in the same way.
        if (incremental && position == 0) DeleteLastRefreshRegistry();
        throw;
    }
    return records;
}

void CKFileSystemTransfer::ListContentRecord(const CXCAFileInfo& record, bool incremental) {
    const CKItem item = m_factory.NewItem();
    if (incremental) item.Set(prop::ChangeType, record.changeType);
    WriteFileProperties(item, record);
    WriteContentOfKind(item, record);

    // An item that is gone has no name left to tell its type by, and this is the host's only chance
    // to hear of it.
    if (record.changeType != kTelaChangeRemoved) {
        if (!IsAccepted(item)) return;
        m_result.Add(item);
    }
    ReportItem(item, TransferItemStatus::Done);
}

void CKFileSystemTransfer::WriteContentOfKind(const CKItem& item, const CXCAFileInfo& record) {
    switch (record.contentKind) {
        case ContentKind::Image:
            WriteMetadata(item, record.imageMetaData());
            return WriteThumbnail(item, record.imageMetaData().thumbnail);
        case ContentKind::Audio:
            WriteMetadata(item, record.audioMetaData());
            return WriteThumbnail(item, record.audioMetaData().albumArt);
        case ContentKind::Video:
            WriteMetadata(item, record.videoMetaData());
            return WriteThumbnail(item, record.videoMetaData().thumbnail);
        case ContentKind::Playlist:
            item.Set(prop::Title, record.playlist().name);
            item.Set(prop::ItemType, ToLower(record.playlist().mimeType));
            return item.Set(prop::References, NewReferenceList(record.playlist()).Get());
        case ContentKind::Other:
            return;
    }
}

// Makes the next refresh a full one.
void CKFileSystemTransfer::DeleteLastRefreshRegistry() noexcept try {
    CKRefreshRecord(m_serialNumber).Delete();
} catch (...) {
    CXLogRecord(CXLogLevel::Debug).Print(L"Exception: Failed in DeleteLastRefreshRegistry Method");
}
