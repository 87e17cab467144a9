// Content access, but for the change log.

#include <cstring>

#include "standins/phone/inside/Visit.h"

namespace phone {
namespace {

// The number of the item that the ID names in its folder; 0 when there is none.
DWORD FindItem(const Device& device, const MED_ITEM_ID& id) {
    GUID guid{};
    if (!id.bytes || id.byteCount != sizeof guid) return 0;
    std::memcpy(&guid, id.bytes, sizeof guid);
    const DWORD item = ItemOf(guid);

    if (id.folderID == words::kPlaylistFolder) return device.Playlists().contains(item) ? item : 0;
    const Device::FileItem* found = device.FindFileItem(item);
    return found && found->folder->contentID == id.folderID ? item : 0;
}

MED_FOLDER DescribeFolder(Loan& loan, DWORD id, std::wstring_view name, std::wstring_view path) {
    return {.size = sizeof(MED_FOLDER),
            .folderID = id,
            .name = loan.CopyOrNull(name),
            .path = loan.CopyOrNull(path),
            .guid = FolderGuid(id)};
}

// "C:\Data\Images", but "C:\".
std::wstring ContentPath(const Folder& folder) {
    std::wstring path = folder.HostPath();
    if (folder.parent && !path.ends_with(L":\\")) path.pop_back();
    return path;
}

MetadataSizes SizesOf(const Description& description) {
    return {.image = description.shortImageSize,
            .audio = description.shortAudioSize,
            .video = description.shortVideoSize,
            .zeroWord = description.leavesMetadataSizeZero};
}

MED_ITEM DescribeItem(Loan& loan, const Device& device, const Device::FileItem& item,
                      bool withMetaData) {
    const bool withFolder = device.Described().itemNamesCarryFolder && item.folder->parent;
    const File& file = *item.file;
    return {.size = sizeof(MED_ITEM),
            .name = withFolder ? loan.Copy(item.folder->RelativePath() + L'\\' + *item.name)
                               : loan.CopyOrNull(*item.name),
            .modified = file.modified,
            .byteSize = file.bytes.Size(),
            .kind = KindOf(file.metadata),
            .kindData = withMetaData ? loan.Describe(file.metadata, Layout::ContentAccess,
                                                     SizesOf(device.Described()))
                                     : nullptr};
}

MED_ITEM DescribeItem(Loan& loan, const Playlist& playlist) {
    auto* data = loan.New<MED_PLAYLIST>();
    *data = {.size = sizeof *data,
             .name = loan.CopyOrNull(playlist.name),
             .entries = loan.New<MED_PLAYLIST_ENTRY>(playlist.tracks.size()),
             .mimeType = loan.CopyOrNull(playlist.mimeType)};
    for (const std::wstring& track : playlist.tracks) {
        data->entries[data->entryCount++] = {.size = sizeof(MED_PLAYLIST_ENTRY),
                                             .path = loan.CopyOrNull(track)};
    }
    return {.size = sizeof(MED_ITEM),
            .name = loan.Copy(playlist.path),
            .modified = kDefaultTime,
            .kind = ContentKind::Playlist,
            .kindData = data};
}

void RemoveItem(Device& device, DWORD item) {
    if (const Device::FileItem* found = device.FindFileItem(item)) {
        device.RemoveFile(*found->folder, *found->name);
    } else {
        device.RemovePlaylist(item);
    }
}

}  // namespace

TelaResult Visit::MEDOpen(const wchar_t* serialNumber, TelaMedium* medium, DWORD options,
                          TelaHandle* access) {
    CheckWord(options, {words::kOpenContent});
    const auto [device, failure] = Connect(serialNumber, *medium);
    if (device) Open<Access>(device, access);
    return failure;
}

TelaResult Visit::MEDClose(TelaHandle access) {
    const auto session = Find<Access>(access);
    if (!session) return kTelaInvalidHandle;
    for (const auto& [handle, other] : std::map(TheBooks().Sessions())) {
        if (other->owner != access) continue;
        if (other->openedBy != Function::MEDBeginOperation) Complain("a change log was not ended");
        Close(other);
    }
    return Close(session);
}

// Content access never notifies.
TelaResult Visit::MEDRegisterNotifyIF(TelaHandle access, DWORD, void*) {
    return Find<Access>(access) ? kTelaOk : kTelaInvalidHandle;
}

TelaResult Visit::MEDGetFolderInfo2(TelaHandle access, DWORD options, MED_FOLDER* root) {
    const auto [session, failure] = Connected<Access>(access);
    if (failure) return failure;
    CheckWord(options, {words::kListContent});
    CheckSize(*root);
    const Device& device = *session->device;

    const auto loan = std::make_shared<Loan>();
    *root = {.size = sizeof *root,
             .subfolders = loan->New<MED_FOLDER>(device.ContentFolders().size() + 1),
             .reserved28 = loan->Ticket()};
    for (const auto& [id, folder] : device.ContentFolders()) {
        const std::wstring path =
            device.Described().itemNamesCarryFolder ? L"" : ContentPath(*folder);
        root->subfolders[root->subfolderCount++] = DescribeFolder(*loan, id, folder->name, path);
    }
    root->subfolders[root->subfolderCount++] =
        DescribeFolder(*loan, words::kPlaylistFolder, L"Playlists", L"");
    Lend(Lent::ContentFolders, loan->Ticket(), root, loan);
    return kTelaOk;
}

TelaResult Visit::MEDFreeFolderInfoStructure(MED_FOLDER* root) {
    return TakeBack(Lent::ContentFolders, root->reserved28, root);
}

void Visit::LendIDs(DWORD folderID, const std::vector<DWORD>& items, MED_ID_LIST& list) const {
    CheckSize(list);
    const auto loan = std::make_shared<Loan>();
    list = {.size = sizeof list, .ids = loan->New<MED_ITEM_ID>(items.size())};
    auto* guid = loan->New<GUID>(items.size());
    for (const DWORD item : items) {
        *guid = ItemGuid(item);
        list.ids[list.count++] = {.size = sizeof(MED_ITEM_ID),
                                  .folderID = folderID,
                                  .byteCount = sizeof(GUID),
                                  .bytes = reinterpret_cast<const BYTE*>(guid++)};
    }
    Lend(Lent::IDList, list.ids, &list, loan);
}

TelaResult Visit::MEDGetIDList(TelaHandle access, DWORD folderID, DWORD options,
                               MED_ID_LIST* list) {
    const auto [session, failure] = Connected<Access>(access);
    if (failure) return failure;
    CheckWord(options, {words::kListContent});
    const Device& device = *session->device;

    std::vector<DWORD> items;
    if (folderID == words::kPlaylistFolder) {
        for (const auto& [item, playlist] : device.Playlists()) items.push_back(item);
    } else {
        const auto folder = device.ContentFolders().find(folderID);
        if (folder == device.ContentFolders().end()) return kTelaFolderNotFound;
        for (const auto& [name, stored] : folder->second->files) items.push_back(stored.item);
    }
    LendIDs(folderID, items, *list);
    return kTelaOk;
}

TelaResult Visit::MEDFreeIdListStructure(MED_ID_LIST* list) {
    return TakeBack(Lent::IDList, list->ids, list);
}

TelaResult Visit::MEDBeginOperation(TelaHandle access, DWORD options, TelaHandle* operation) {
    CheckWord(options, {words::kNoOptions});
    const auto [session, failure] = Connected<Access>(access);
    if (session) Open<Operation>(session->device, operation)->owner = access;
    return failure;
}

TelaResult Visit::MEDEndOperation(TelaHandle operation) {
    return Close(Find<Operation>(operation));
}

TelaResult Visit::MEDReadItem(TelaHandle operation, const MED_ITEM_ID* id, DWORD options,
                              DWORD format, MED_ITEM* item) {
    const auto [session, failure] = Connected<Operation>(operation);
    if (failure) return failure;
    CheckSize(*id);
    CheckSize(*item);
    CheckWord(options, {words::kReadPlain, words::kReadWithMetaData});
    CheckWord(format, {words::kItemFormat});
    const Device& device = *session->device;
    const DWORD number = FindItem(device, *id);
    if (number == 0) return kTelaFileNotFound;

    const Device::FileItem* file = device.FindFileItem(number);
    const Playlist* playlist = file ? nullptr : &device.Playlists().at(number);
    if (playlist && playlist->refusesReadWith != kTelaOk) return playlist->refusesReadWith;

    const auto loan = std::make_shared<Loan>();
    *item = file ? DescribeItem(*loan, device, *file, options == words::kReadWithMetaData)
                 : DescribeItem(*loan, *playlist);
    item->reserved32 = loan->Ticket();
    Lend(Lent::Item, loan->Ticket(), item, loan);
    return kTelaOk;
}

TelaResult Visit::MEDFreeItemData(TelaHandle access, DWORD format, MED_ITEM* item) {
    CheckWord(format, {words::kItemFormat});
    const TelaResult result = TakeBack(Lent::Item, item->reserved32, item);
    return Find<Access>(access) ? result : kTelaInvalidHandle;
}

// Only playlists can be written.
TelaResult Visit::MEDWriteItem(TelaHandle operation, MED_ITEM_ID* id, DWORD options, DWORD format,
                               const MED_ITEM* item) {
    const auto [session, failure] = Connected<Operation>(operation);
    if (failure) return failure;
    CheckSize(*id);
    CheckSize(*item);
    CheckWord(options, {words::kNoOptions});
    CheckWord(format, {words::kItemFormat});
    if (id->folderID != words::kPlaylistFolder || item->kind != ContentKind::Playlist) {
        return kTelaNotSupportedByDevice;
    }
    const auto& data = *static_cast<const MED_PLAYLIST*>(item->kindData);
    CheckSize(data);

    Playlist& playlist = session->pending.toWrite.emplace_back();
    playlist.name = TextOf(data.name);
    playlist.mimeType = TextOf(data.mimeType);
    for (const MED_PLAYLIST_ENTRY& entry : std::span(data.entries, data.entryCount)) {
        CheckSize(entry);
        playlist.tracks.emplace_back(TextOf(entry.path));
    }
    return kTelaOk;
}

TelaResult Visit::MEDDeleteItem(TelaHandle operation, const MED_ITEM_ID* id, DWORD options) {
    const auto [session, failure] = Connected<Operation>(operation);
    if (failure) return failure;
    CheckSize(*id);
    CheckWord(options, {words::kNoOptions});
    const DWORD item = FindItem(*session->device, *id);
    if (item == 0) return kTelaFileNotFound;
    session->pending.toDelete.push_back(item);
    return kTelaOk;
}

TelaResult Visit::MEDCommitOperations(TelaHandle operation, MED_ID_LIST* written) {
    const auto [session, failure] = Connected<Operation>(operation);
    if (failure) return failure;
    Device& device = *session->device;
    const Operation::Changes changes = std::exchange(session->pending, {});

    for (const DWORD item : changes.toDelete) RemoveItem(device, item);
    std::vector<DWORD> items;
    items.reserve(changes.toWrite.size());
    for (const Playlist& playlist : changes.toWrite) {
        items.push_back(ItemOf(device.AddPlaylist(playlist).id));
    }
    LendIDs(words::kPlaylistFolder, items, *written);
    return kTelaOk;
}

}  // namespace phone
