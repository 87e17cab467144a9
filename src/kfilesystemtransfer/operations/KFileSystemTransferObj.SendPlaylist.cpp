#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include <algorithm>

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KPhonePaths.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

constexpr wchar_t kPlaylistExtension[] = L".vir";

CXCAPlaylist PlaylistWithoutEntries(const CKItem& item, const std::wstring& folder) {
    CXCAPlaylist playlist;
    playlist.name = item.Text(prop::Title);
    playlist.mimeType = item.Text(prop::ItemType);
    // Only a guess, for a phone that does not tell where it put the playlist.
    playlist.itemName = item.Text(prop::StoragePath);
    if (playlist.itemName.empty()) {
        playlist.itemName =
            CXFileUtilities::ConcatPathname(folder, playlist.name) + kPlaylistExtension;
    }
    return playlist;
}

struct SWrittenPlaylist {
    std::wstring name;
    std::wstring idText;
};

// Whether a playlist of that name, which the phone compares without case, has been written for an
// item with another ID.
bool IsNameTaken(const std::vector<SWrittenPlaylist>& written, std::wstring_view name,
                 std::wstring_view idText) {
    return std::ranges::any_of(written, [&](const SWrittenPlaylist& earlier) {
        return EqualsNoCase(earlier.name, name) && !EqualsNoCase(earlier.idText, idText);
    });
}

}  // namespace

struct CKFileSystemTransfer::SPlaylistPass {
    const CKSentFiles& sent;
    // Whether the track that was looked at last, in this playlist or an earlier one, has a place on
    // the phone. An error while it has none is put down to the track's type.
    bool trackPlaced = false;
    // Only-newer replaces a playlist of the same name, which must not be one of this Send's own.
    std::vector<SWrittenPlaylist> written;
};

void CKFileSystemTransfer::SendPlaylist(const CKSentFiles& sent) try {
    SPlaylistPass pass{sent};
    for (const CKItem& item : m_input) {
        if (m_run.IsAborted()) break;
        if (!IsPlaylistItem(item)) continue;
        SendOnePlaylist(item, pass);
        UpdateCompletedItemProgress(item);
    }
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::SendOnePlaylist(const CKItem& item, SPlaylistPass& pass) {
    std::wstring folder = item.Text(prop::StorageFolderPath);
    if (folder.empty()) folder = WithCapitalDrive(GetTargetStorageFolderPath(item));

    CXCAPlaylist written;
    if (!AttemptItem(item, [&] { written = WritePlaylist(item, folder, pass); })) return;
    item.Set(prop::Title, written.name);
    ReportSent(item, written.itemName, folder, TransferItemStatus::Done, /*tookRoom=*/true);
}

// Returns the playlist with the name and the path that the phone gave it.
CXCAPlaylist CKFileSystemTransfer::WritePlaylist(const CKItem& item, const std::wstring& folder,
                                                 SPlaylistPass& pass) try {
    CXCAPlaylist playlist = PlaylistWithoutEntries(item, folder);
    std::wstring idText = item.TextIfPresent(prop::DeviceItemID);
    const bool replace = m_run.Has(TransferFlags::SendOnlyNewer);
    if (replace && IsNameTaken(pass.written, playlist.name, idText)) {
        throw TelaError(kTelaFileExists);
    }

    FileSystem().BuildDirectory(folder);
    if (item.Has(prop::References)) {
        const CKItemList references = item.List(prop::References);
        for (long index = 0; index < references.Count(); ++index) {
            if (auto path = ResolveReference(references, index, pass)) {
                playlist.entries.emplace_back().path = std::move(*path);
            }
        }
    }
    ContentAccess().WritePlaylist(playlist, idText, replace);
    if (!idText.empty()) item.Set(prop::DeviceItemID, idText);
    pass.written.push_back({playlist.name, idText});
    return playlist;
} catch (...) {
    if (pass.trackPlaced) RethrowTraced();
    throw CaptureTraced().AddParameter(L"HandleSend", L"File type not supported.");
}

// The track's path on the phone. A reference that has none is given the one where this Send put its
// file, or else the one where a Send would put it. Nothing when this Send refused its file, or has
// put another file there: the playlist would name that one in its place. The reference need not
// carry the tags that placed its file, so a refused file is known by its PC path.
std::optional<std::wstring> CKFileSystemTransfer::ResolveReference(const CKItemList& references,
                                                                   long index,
                                                                   SPlaylistPass& pass) {
    const CKItem reference = references.At(index);
    std::wstring ownPath = reference.Text(prop::ReferenceStoragePath);
    pass.trackPlaced = !ownPath.empty();
    if (pass.trackPlaced) return ownPath;

    const std::wstring pcPath = reference.Text(prop::URI);
    std::wstring phonePath;
    if (const std::wstring* const sent = pass.sent.Find(pcPath)) {
        phonePath = *sent;
        pass.trackPlaced = true;
    } else if (pass.sent.WasRefused(pcPath)) {
        pass.trackPlaced = true;
        return std::nullopt;
    } else {
        const std::wstring folder =
            GetTrackFolder(reference, GetTargetStorageFolderPath(reference));
        pass.trackPlaced = !folder.empty();
        phonePath =
            CXFileUtilities::ConcatPathname(folder, CXFileUtilities::GetFilenameFromPath(pcPath));
        if (pass.sent.HoldsOther(pcPath, phonePath)) return std::nullopt;
    }
    reference.Set(prop::ReferenceStoragePath, phonePath);
    references.Put(index, reference);
    return phonePath;
}
