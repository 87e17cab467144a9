#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "host/Vocabulary.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

// The accepted types do not apply to these.
void CKFileSystemTransfer::EnumPlaylist() try {
    const CXTELAContentAccess& access = ContentAccess();
    access.ForEachPlaylist(
        [this](const CXCAItemID&, const CXCAPlaylist& playlist) { ListPlaylist(playlist); },
        [this] { return !m_run.IsAborted(); });
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::ListPlaylist(const CXCAPlaylist& playlist) {
    const std::wstring phonePath = ToLower(playlist.itemName);
    const CKItem item = m_factory.NewItem();
    item.Set(prop::Title, playlist.name);
    item.Set(prop::ItemType, ToLower(playlist.mimeType));
    item.Set(prop::RemoteID, phonePath);
    item.Set(prop::StoragePath, phonePath);
    item.Set(prop::StorageFolderPath, CXFileUtilities::GetPathFromFilename(phonePath));
    item.Set(prop::References, NewReferenceList(playlist).Get());

    m_result.Add(item);
    try {
        ReportItem(item, TransferItemStatus::Done);
    } catch (...) {
        // The Enum will still complete, and then every item of its result must have had its event.
        m_result.Remove(m_result.Count() - 1);
        throw;
    }
}

CKItemList CKFileSystemTransfer::NewReferenceList(const CXCAPlaylist& playlist) {
    CKItemList references = m_factory.NewList();
    for (const CXCAPlaylistItem& entry : playlist.entries) {
        if (m_run.IsAborted()) break;
        const CKItem reference = m_factory.NewItem();
        reference.Set(prop::ReferenceStoragePath, entry.path);
        references.Add(reference);
    }
    return references;
}
