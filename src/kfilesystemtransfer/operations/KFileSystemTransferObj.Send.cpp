#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "kfilesystemtransfer/KMediaTypes.h"
#include "kfilesystemtransfer/KPhonePaths.h"
#include "kfilesystemtransfer/operations/KMusicFolder.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

// Such an item links two others, and has no file.
bool IsRelationItem(const CKItem& item) {
    return item.Has(prop::FromGUID) || item.Has(prop::ToGUID);
}

}  // namespace

// The files go first, so that the playlists can name the places where they ended up.
void CKFileSystemTransfer::HandleSend() try {
    CKSentFiles sent;
    for (const CKItem& item : m_input) {
        if (m_run.IsAborted()) break;
        if (!IsRelationItem(item)) {
            if (IsPlaylistItem(item)) continue;
            SendFile(item, sent);
        }
        UpdateCompletedItemProgress(item);
    }
    SendPlaylist(sent);
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::SendFile(const CKItem& item, CKSentFiles& sent) {
    const std::wstring pcPath = item.Text(prop::URI);
    if (pcPath.empty()) return ReportItem(item, TransferItemStatus::Skipped);

    std::wstring plainFolder = item.Text(prop::StorageFolderPath);
    if (plainFolder.empty()) plainFolder = GetTargetStorageFolderPath(item);
    if (plainFolder.empty()) return ReportItem(item, TransferItemStatus::Skipped);
    plainFolder = WithCapitalDrive(plainFolder);

    const std::wstring name = CXFileUtilities::GetFilenameFromPath(pcPath);
    std::wstring phonePath;
    bool copied = false;
    const auto copyInto = [&](const std::wstring& folder) {
        phonePath = CXFileUtilities::ConcatPathname(folder, name);
        sent.CheckFree(pcPath, phonePath);
        copied = CopyIntoFolder(pcPath, folder);
    };
    std::wstring folder = GetTrackFolder(item, plainFolder);
    const auto copy = [&] {
        try {
            copyInto(folder);
        } catch (const CXException& error) {
            // Some phones allow no folders of our own making.
            const bool refused = HasTelaResult(error, kTelaFolderDenied);
            if (!refused || !m_run.Has(TransferFlags::SendToMusicFolder)) throw;
            folder = plainFolder;
            copyInto(folder);
        }
    };
    if (!AttemptItem(item, copy)) return;

    // A copy over what this Send put there takes no more room.
    const bool tookRoom = sent.Add(pcPath, phonePath) && copied;
    ReportSent(item, phonePath, folder,
               copied ? TransferItemStatus::Done : TransferItemStatus::Skipped, tookRoom);
}

// False when the phone has the file already.
bool CKFileSystemTransfer::CopyIntoFolder(const std::wstring& pcPath, const std::wstring& folder) {
    FileSystem().BuildDirectory(folder);
    return CKFileSystemUtils::CopyFileToPhone(m_core, pcPath, m_serialNumber, folder,
                                              m_run.Has(TransferFlags::SendOnlyNewer), this);
}

// The music folder when one is asked for and applies, else the plain one.
std::wstring CKFileSystemTransfer::GetTrackFolder(const CKItem& item,
                                                  const std::wstring& plainFolder) {
    if (!m_run.Has(TransferFlags::SendToMusicFolder)) return plainFolder;
    const std::wstring musicFolder = GetMusicFolderPath(item, plainFolder);
    return musicFolder.empty() ? plainFolder : musicFolder;
}

std::wstring CKFileSystemTransfer::GetMusicFolderPath(const CKItem& item,
                                                      const std::wstring& folder) try {
    if (!IsMusicFolderType(item.Text(prop::ItemType))) return {};
    const std::wstring artist = item.TextIfPresent(prop::Artist);
    return MusicFolderPath(folder, artist, item.TextIfPresent(prop::Album));
} catch (...) {
    CXLogRecord(CXLogLevel::Debug)
        .Print(L"Exception: Failed in CKFileSystemTransfer::GetMusicFolderPath Method");
    RethrowTraced();
}

// For a file or playlist that is on the phone now. Its size is charged to the free memory when it
// took room: one that was there before took none.
void CKFileSystemTransfer::ReportSent(const CKItem& item, const std::wstring& phonePath,
                                      const std::wstring& folder, TransferItemStatus status,
                                      bool tookRoom) {
    item.Set(prop::RemoteID, ToLower(phonePath));
    item.Set(prop::StoragePath, phonePath);
    item.Set(prop::StorageFolderPath, folder);
    item.Set(prop::ThumbnailOnly, false);
    ReportItem(item, status);
    if (tookRoom) UpdateStorageMemoryToConfiguration(TransferOperation::Send, folder, item);
}

// An empty type marks a playlist; an item with no type at all is a file.
bool CKFileSystemTransfer::IsPlaylistItem(const CKItem& item) {
    return item.Has(prop::ItemType) && IsPlaylistType(item.Text(prop::ItemType));
}
