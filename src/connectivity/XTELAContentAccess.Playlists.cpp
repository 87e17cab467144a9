// Finding, reading, writing and deleting playlists.

#include "connectivity/XTELAContentAccess.h"

#include <utility>

#include "connectivity/XCAScopedItem.h"
#include "connectivity/XTelaError.h"
#include "utility/XBstr.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"
#include "utility/XText.h"

namespace {

constexpr std::wstring_view kPlaylistMimeType = L"audio/mpegurl";

// A file error is about the one item read: the phone will not hand it out, or has it no more. The
// others may still be read; a lost connection, a release or a cancel ends every read.
bool RefusesThatItemOnly(TelaResult result) {
    return GroupOf(result) == TelaErrorGroup::File;
}

// The operation for one change: its own, or the standing one when the phone grants no other.
// A commit completes an operation of its own; one that never got that far is ended.
// Its handle is noted with the load of the module that gave it, as the wrappers' are, so that no
// call of the change hands on one that a release has ended.
class CChangeOperation {
public:
    CChangeOperation(TelaHandle access, TelaHandle standing) {
        const CTelaModulePin pin(TelaFamily::MEDAPI);
        TelaHandle own = 0;
        m_mustEnd = MEDBeginOperation(access, kTelaNoOptions, &own) == kTelaOk;
        m_handle.Set(m_mustEnd ? own : standing, pin);
    }
    ~CChangeOperation() {
        const TelaHandle own = m_handle.Take();
        if (m_mustEnd && own) MEDEndOperation(own);
    }

    CChangeOperation(const CChangeOperation&) = delete;
    CChangeOperation& operator=(const CChangeOperation&) = delete;

    TelaHandle Handle() const { return m_handle; }

    // Returns the IDs of the items written.
    CXCAIDInfo Commit(Here where = {}) {
        const CTelaModulePin pin(TelaFamily::MEDAPI);
        MED_ID_LIST written{.size = sizeof written};
        const ScopeExit release([&] { MEDFreeIdListStructure(&written); });
        CheckTela(MEDCommitOperations(m_handle, &written), where);
        m_mustEnd = false;
        return CXCAIDInfo(&written);
    }

private:
    CXTelaHandle m_handle{TelaFamily::MEDAPI};
    bool m_mustEnd = false;
};

// A playlist as the API takes it, with the texts that its structures point to.
class CApiPlaylist {
public:
    explicit CApiPlaylist(const CXCAPlaylist& playlist) {
        for (const CXCAPlaylistItem& entry : playlist.entries) {
            m_entries.push_back({.size = sizeof(MED_PLAYLIST_ENTRY), .path = Keep(entry.path)});
        }
        m_playlist = {.size = sizeof m_playlist,
                      .name = Keep(playlist.name),
                      .entryCount = m_entries.size(),
                      .entries = m_entries.empty() ? nullptr : m_entries.data(),
                      .mimeType = Keep(playlist.mimeType)};
    }

    MED_ITEM Item() const {
        return {.size = sizeof(MED_ITEM), .kind = ContentKind::Playlist, .kindData = &m_playlist};
    }

private:
    BSTR Keep(std::wstring_view text) { return m_texts.emplace_back(MakeBstr(text)).get(); }

    std::vector<UniqueBstr> m_texts;
    std::vector<MED_PLAYLIST_ENTRY> m_entries;
    MED_PLAYLIST m_playlist{};
};

}  // namespace

void CXTELAContentAccess::ForEachPlaylistID(const std::function<void(const CXCAItemID&)>& visit,
                                            const KeepGoing& keepGoing) const try {
    const auto visitPlaylists = [&](const CXCAFolderInfo&, const CXCAItemID& id) {
        if (id.IsPlaylist()) visit(id);
    };
    ForEachItemID(visitPlaylists, keepGoing);
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::ForEachPlaylist(const PlaylistVisitor& visit,
                                          const KeepGoing& keepGoing) const try {
    const auto readAndVisit = [&](const CXCAItemID& id) {
        if (auto playlist = ReadPlaylistUnlessRefused(id)) visit(id, std::move(*playlist));
    };
    ForEachPlaylistID(readAndVisit, keepGoing);
} catch (...) {
    RethrowTraced();
}

std::optional<CXCAPlaylist> CXTELAContentAccess::ReadPlaylistUnlessRefused(
    const CXCAItemID& id) const {
    try {
        return ReadPlaylist(id);
    } catch (const CXException& error) {
        if (!RefusesThatItemOnly(TelaResultOf(error))) throw;
        LogSwallowed();
        return std::nullopt;
    }
}

CXCAPlaylist CXTELAContentAccess::ReadPlaylist(const CXCAItemID& id) const try {
    CXCAScopedItem item(m_handle);
    CheckTela(item.Read(m_operation, id.ToApi(), ItemReadOptions::Plain));
    return PlaylistOf(item.Get());
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::DeletePlaylist(const CXCAItemID& id) try {
    const MED_ITEM_ID apiID = id.ToApi();
    CChangeOperation change(m_handle, m_operation);
    CheckTela(MEDDeleteItem(change.Handle(), &apiID, kTelaNoOptions));
    change.Commit();
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::WritePlaylist(CXCAPlaylist& playlist, std::wstring& idText,
                                        bool replaceExisting) try {
    const auto old = replaceExisting ? FindPlaylist(playlist.name, idText) : std::nullopt;
    if (!EqualsNoCase(playlist.mimeType, kPlaylistMimeType)) playlist.mimeType = kPlaylistMimeType;

    const CXCAIDInfo written = old ? ReplacePlaylist(*old, playlist) : StorePlaylist(playlist);
    if (written.ids.empty()) return idText.clear();
    idText = written.ids.front().Text();
    ReadBackNames(written.ids.front(), playlist);
} catch (...) {
    RethrowTraced();
}

std::optional<CXTELAContentAccess::SStoredPlaylist> CXTELAContentAccess::FindPlaylist(
    std::wstring_view name, std::wstring_view idText) const {
    std::optional<SStoredPlaylist> found;
    // One that cannot be read could not be written back if the new one failed: it stays.
    const auto compare = [&](const CXCAItemID& id, CXCAPlaylist playlist) {
        if (EqualsNoCase(playlist.name, name) || EqualsNoCase(id.Text(), idText)) {
            found = SStoredPlaylist{id, std::move(playlist)};
        }
    };
    ForEachPlaylist(compare, [&] { return !found; });
    return found;
}

CXCAIDInfo CXTELAContentAccess::StorePlaylist(const CXCAPlaylist& playlist, Here where) {
    const CApiPlaylist apiPlaylist(playlist);
    const MED_ITEM item = apiPlaylist.Item();
    MED_ITEM_ID id{.size = sizeof id, .folderID = kTelaPlaylistFolderID};

    CChangeOperation change(m_handle, m_operation);
    CheckTela(MEDWriteItem(change.Handle(), &id, kTelaNoOptions, kTelaItemFormat, &item), where);
    return change.Commit(where);
}

CXCAIDInfo CXTELAContentAccess::ReplacePlaylist(const SStoredPlaylist& old,
                                                const CXCAPlaylist& playlist, Here where) {
    try {
        DeletePlaylist(old.id);
    } catch (...) {
        LogSwallowed();  // The new playlist is written beside one that will not go.
    }

    ScopeExit restore([&] { RestorePlaylist(old); });
    CXCAIDInfo written = StorePlaylist(playlist, where);
    restore.Dismiss();
    return written;
}

void CXTELAContentAccess::RestorePlaylist(const SStoredPlaylist& old) noexcept try {
    // The phone is asked, since a delete that reported a failure may have happened all the same.
    CXCAScopedItem item(m_handle);
    const bool stillThere =
        item.Read(m_operation, old.id.ToApi(), ItemReadOptions::Plain) == kTelaOk;
    if (!stillThere) StorePlaylist(old.playlist);
} catch (...) {
    LogSwallowed();
}

// The playlist is on the phone by now, so nothing here may fail the write.
void CXTELAContentAccess::ReadBackNames(const CXCAItemID& id, CXCAPlaylist& playlist) const noexcept
    try {
    CXCAScopedItem item(m_handle);
    CheckTela(item.Read(m_operation, id.ToApi(), ItemReadOptions::Plain));
    if (item.Get().kind != ContentKind::Playlist || !item.Get().kindData) return;

    CXCAPlaylist stored = PlaylistOf(item.Get());
    playlist.name = std::move(stored.name);
    if (!stored.itemName.empty()) playlist.itemName = std::move(stored.itemName);
} catch (...) {
    LogSwallowed();
}
