#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connectivity/XCAFileInfoList.h"
#include "connectivity/XTelaCoreBase.h"
#include "utility/XSourcePosition.h"

// One connection to a phone's content: its folders, items, playlists and change log.
// One thread at a time uses it; only Cancel may come from another.
class CXTELAContentAccess : public CXTelaCoreBase {
public:
    using KeepGoing = std::function<bool()>;
    using PlaylistVisitor = std::function<void(const CXCAItemID&, CXCAPlaylist)>;

    explicit CXTELAContentAccess(CXTelaCore* owner) : CXTelaCoreBase(owner, TelaFamily::MEDAPI) {}
    ~CXTELAContentAccess() override;

    // Does nothing when open on this phone, whatever the medium. A failure leaves it closed.
    void Init(const std::wstring& serialNumber, TelaMedium medium);
    // Closes also when it raises.
    void Clear();
    void StopListening();

    std::vector<CXCAFolderInfo> GetFolderInfo() const;
    CXCAIDInfo GetIDInfo(DWORD folderID) const;

    // Visits the ID of every playlist of every folder, in the phone's order. `keepGoing` is asked
    // before each folder and each ID. The visitor may read and delete playlists.
    void ForEachPlaylistID(const std::function<void(const CXCAItemID&)>& visit,
                           const KeepGoing& keepGoing) const;
    // The same, with each playlist read. One that the phone refuses to read costs itself only: it
    // is passed over. Any other failure ends the pass.
    void ForEachPlaylist(const PlaylistVisitor& visit, const KeepGoing& keepGoing) const;
    // An item that is no playlist gives the empty one.
    CXCAPlaylist ReadPlaylist(const CXCAItemID& id) const;
    // Afterwards `idText` is the new playlist's ID, empty if the phone gave none, and `playlist`
    // has the names that the phone chose. To replace is to delete the first playlist with the same
    // name or ID text; if the new one then cannot be written, the old one is written back.
    void WritePlaylist(CXCAPlaylist& playlist, std::wstring& idText, bool replaceExisting);
    void DeletePlaylist(const CXCAItemID& id);

    // Position 0 reads every item; any other, the items changed since the read that returned it.
    // The position moves only when `records` is complete up to the new one, so a read that fails
    // or is cancelled can be repeated without loss. It stays 0 for a phone that gives none, and
    // becomes 0 when the phone's log has started again, also when the read then raises.
    // Returns false when a cancel cut the read short.
    bool GetMetaData(CXCAFileInfoList& records, std::int64_t& position);
    // Makes a running GetMetaData return with what it has, and a later one at once, until the
    // cancel is forgotten.
    void Cancel() { m_cancelled = true; }
    // A reader forgets the cancels before it asks whether to read at all: one that comes after the
    // question then still cuts the read short.
    void ForgetCancel() { m_cancelled = false; }

private:
    struct SStoredPlaylist {
        CXCAItemID id;
        CXCAPlaylist playlist;
    };

    void Close();
    void ForEachItemID(const std::function<void(const CXCAFolderInfo&, const CXCAItemID&)>& visit,
                       const KeepGoing& keepGoing) const;

    std::optional<CXCAPlaylist> ReadPlaylistUnlessRefused(const CXCAItemID& id) const;
    std::optional<SStoredPlaylist> FindPlaylist(std::wstring_view name,
                                                std::wstring_view idText) const;
    CXCAIDInfo StorePlaylist(const CXCAPlaylist& playlist, Here where = {});
    CXCAIDInfo ReplacePlaylist(const SStoredPlaylist& old, const CXCAPlaylist& playlist,
                               Here where = {});
    void RestorePlaylist(const SStoredPlaylist& old) noexcept;
    void ReadBackNames(const CXCAItemID& id, CXCAPlaylist& playlist) const noexcept;

    void GetAllItemsInDevice(CXCAFileInfoList& records, Here where = {}) const;
    void GetChangedItemsInDevice(CXCAFileInfoList& records, std::int64_t& position) const;
    void UpdateLastRefreshedTime(std::int64_t& position) const;
    void AppendChangedItem(CXCAFileInfoList& records, const MED_CHANGE_LOG_ITEM& change,
                           const CXCAFolderInfo& folder, Here where = {}) const;

    // Stands as long as the connection; every read goes through it.
    CXTelaHandle m_operation{TelaFamily::MEDAPI};
    TelaMedium m_medium = 0;
    std::wstring m_serialNumber;
    std::atomic<bool> m_cancelled = false;
    void* m_listener = nullptr;
};
