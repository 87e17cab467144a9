#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KMediaTypes.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

void CKFileSystemTransfer::HandleDelete() try {
    for (const CKItem& item : m_input) {
        if (m_run.IsAborted()) break;
        const std::wstring phonePath = item.Text(prop::StoragePath);
        if (phonePath.empty()) {
            ReportItem(item, TransferItemStatus::Skipped);
            continue;
        }
        if (AttemptItem(item, [&] { DeleteItem(item, phonePath); })) {
            ReportItem(item, TransferItemStatus::Done);
            UpdateStorageMemoryToConfiguration(TransferOperation::Delete, phonePath, item);
        }
        UpdateCompletedItemProgress();
    }
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::DeleteItem(const CKItem& item, const std::wstring& phonePath) {
    if (IsPlaylistType(item.Text(prop::ItemType))) return DeletePlaylist(item, phonePath);
    FileSystem().DeleteFileW(CXFileUtilities::GetFilenameFromPath(phonePath),
                             CXFileUtilities::GetPathFromFilename(phonePath));
}

// Deletes the first playlist with the item's ID or, when it has none, with its path. A search that
// deletes nothing fails the item as a missing file does.
void CKFileSystemTransfer::DeletePlaylist(const CKItem& item, const std::wstring& phonePath) {
    const std::wstring idText = item.TextIfPresent(prop::RdsDeviceItemID);
    CXTELAContentAccess& access = ContentAccess();
    bool deleted = false;
    const auto deleteIfWanted = [&](const CXCAItemID& id) {
        const CXCAPlaylist playlist = access.ReadPlaylist(id);
        const bool wanted = idText.empty() ? EqualsNoCase(playlist.itemName, phonePath)
                                           : EqualsNoCase(id.Text(), idText);
        if (!wanted) return;
        access.DeletePlaylist(id);
        deleted = true;
    };
    access.ForEachPlaylistID(deleteIfWanted, [&] { return !deleted && !m_run.IsAborted(); });
    if (!deleted) throw TelaError(kTelaFileNotFound);
}
