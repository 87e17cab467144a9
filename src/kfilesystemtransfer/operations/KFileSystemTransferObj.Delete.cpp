#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include <optional>

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KMediaTypes.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

// An empty name, "." or ".." would have the phone take the folder, or the one above it, for the
// file.
bool NamesAFile(std::wstring_view name) {
    return !name.empty() && name != L"." && name != L"..";
}

}  // namespace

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
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(phonePath);
    if (!NamesAFile(name)) throw TelaError(kTelaFileNameInvalid);
    FileSystem().DeleteFileW(name, CXFileUtilities::GetPathFromFilename(phonePath));
}

// Deletes the first playlist with the item's ID or, when it has none, with its path. An ID is
// compared before anything is read, so a playlist that the phone will not read can still go. A
// search that finds nothing fails the item as a missing file does.
void CKFileSystemTransfer::DeletePlaylist(const CKItem& item, const std::wstring& phonePath) {
    const std::wstring idText = item.TextIfPresent(prop::RdsDeviceItemID);
    CXTELAContentAccess& access = ContentAccess();
    std::optional<CXCAItemID> wanted;
    const auto keepGoing = [&] { return !wanted && !m_run.IsAborted(); };
    if (idText.empty()) {
        const auto compare = [&](const CXCAItemID& id, const CXCAPlaylist& playlist) {
            if (EqualsNoCase(playlist.itemName, phonePath)) wanted = id;
        };
        access.ForEachPlaylist(compare, keepGoing);
    } else {
        const auto compare = [&](const CXCAItemID& id) {
            if (EqualsNoCase(id.Text(), idText)) wanted = id;
        };
        access.ForEachPlaylistID(compare, keepGoing);
    }
    if (!wanted) throw TelaError(kTelaFileNotFound);
    access.DeletePlaylist(*wanted);
}
