#include "standins/phone/Phone.h"

#include "standins/phone/inside/Hub.h"
#include "standins/phone/inside/Lock.h"

namespace phone {
namespace {

// Keeps the closing backslash: "C:\Data\a.jpg" gives "C:\Data\". Without a backslash, rfind gives
// npos, which wraps to 0 when 1 is added, so the part is empty. The result points into the
// caller's text.
std::wstring_view FolderPart(std::wstring_view path) {
    return path.substr(0, path.rfind(L'\\') + 1);
}

// What FolderPart leaves, here "a.jpg". It is empty for a path that ends in a backslash.
std::wstring_view NamePart(std::wstring_view path) {
    return path.substr(FolderPart(path).size());
}

// Null when the folder or the file is missing. The result points into the device, so the caller
// must hold the lock for as long as it uses it.
const StoredFile* Find(Device& device, std::wstring_view path) {
    Folder* folder = device.Top().Find(FolderPart(path));
    return folder ? folder->FindFile(NamePart(path)) : nullptr;
}

// Appends a folder's own files ahead of those in its subfolders, and adds to what the list already
// holds.
void ListFiles(const Folder& folder, std::vector<std::wstring>& paths) {
    const std::wstring path = folder.HostPath();
    for (const auto& [name, file] : folder.files) paths.push_back(path + name);
    for (const auto& [name, subfolder] : folder.folders) ListFiles(*subfolder, paths);
}

}  // namespace

Phone::Phone(Description description) : m_device(std::make_shared<Device>(std::move(description))) {
    Plug();
}

Phone::~Phone() {
    Unplug();
}

std::wstring Phone::SerialNumber() const {
    const Locked lock;
    return m_device->Described().serialNumber;
}

// The callback edits a copy, which then replaces the whole description at once, so calls never
// meet a half-altered one.
void Phone::Alter(const std::function<void(Description&)>& alter) {
    const Locked lock;
    Description description = m_device->Described();
    {
        // The callback is the caller's code and may take its time or wait for other threads that
        // need the lock, so it runs without it. The inner scope ends before the device is touched
        // again.
        const Unlocked unlocked;
        alter(description);
    }
    m_device->Describe(std::move(description));
}

void Phone::Unplug() {
    const Locked lock;
    hub::Unplug(m_device);
}

void Phone::Plug() {
    const Locked lock;
    hub::Plug(m_device);
}

void Phone::AddFile(std::wstring_view path, File file) {
    const Locked lock;
    m_device->PutFile(m_device->Top().Build(FolderPart(path)), NamePart(path), std::move(file));
}

void Phone::RemoveFile(std::wstring_view path) {
    const Locked lock;
    if (Folder* folder = m_device->Top().Find(FolderPart(path))) {
        m_device->RemoveFile(*folder, NamePart(path));
    }
}

// The whole path is taken as a folder, with no name split off as AddFile does.
void Phone::AddFolder(std::wstring_view path) {
    const Locked lock;
    m_device->Top().Build(path);
}

Playlist Phone::AddPlaylist(Playlist playlist) {
    const Locked lock;
    return m_device->AddPlaylist(std::move(playlist));
}

void Phone::RemovePlaylist(const GUID& id) {
    const Locked lock;
    m_device->RemovePlaylist(ItemOf(id));
}

// Builds the folder if need be, so that there is something to carry the mark.
void Phone::RefuseNewFolders(std::wstring_view path) {
    const Locked lock;
    m_device->Top().Build(path).refusesNewFolders = true;
}

void Phone::SetFreeMemory(std::wstring_view storageType, std::int64_t bytes) {
    const Locked lock;
    Description description = m_device->Described();
    for (Storage& storage : description.storages) {
        // With 300 bytes in use and 100 wanted free, the capacity becomes 400. What is stored
        // stays as it is, and a type that no storage has changes nothing.
        if (storage.type == storageType) storage.capacity = m_device->UsedMemory(storage) + bytes;
    }
    m_device->Describe(std::move(description));
}

Change Phone::ChangeOf(std::wstring_view path) const {
    const Locked lock;
    const StoredFile* stored = Find(*m_device, path);
    // An unknown path gives zero IDs with the default code and kind.
    if (!stored) return {};
    // The item was found on this device under the same lock, so its entry is expected to exist and
    // is not tested for null.
    const Folder& folder = *m_device->FindFileItem(stored->item)->folder;
    return {ItemGuid(stored->item), FolderGuid(folder.contentID)};
}

void Phone::PlantChange(const Change& change) {
    const Locked lock;
    m_device->Log(change);
}

void Phone::ForgetChanges() {
    const Locked lock;
    m_device->ForgetChanges();
}

std::int64_t Phone::LogPosition() const {
    const Locked lock;
    return m_device->LogPosition();
}

void Phone::StartChangeLogAgain(TelaResult answer, bool withNewEntries) {
    const Locked lock;
    m_device->StartLogAgain(answer, withNewEntries);
}

bool Phone::HasFolder(std::wstring_view path) const {
    const Locked lock;
    return m_device->Top().Find(path) != nullptr;
}

std::optional<File> Phone::FindFile(std::wstring_view path) const {
    const Locked lock;
    const StoredFile* stored = Find(*m_device, path);
    return stored ? std::optional(stored->file) : std::nullopt;
}

// Takes no lock of its own: FindFile locks and copies the file, and its bytes, which may be made
// up at length, are then put together with the lock free.
std::optional<std::string> Phone::BytesOf(std::wstring_view path) const {
    const std::optional<File> file = FindFile(path);
    return file ? std::optional(file->bytes.All()) : std::nullopt;
}

std::vector<std::wstring> Phone::Files() const {
    const Locked lock;
    std::vector<std::wstring> paths;
    ListFiles(m_device->Top(), paths);
    return paths;
}

std::vector<Playlist> Phone::Playlists() const {
    const Locked lock;
    std::vector<Playlist> playlists;
    for (const auto& [item, playlist] : m_device->Playlists()) playlists.push_back(playlist);
    return playlists;
}

std::int64_t Phone::FreeMemory(std::wstring_view storageType) const {
    const Locked lock;
    for (const Storage& storage : m_device->Described().storages) {
        if (storage.type == storageType) return m_device->FreeMemory(storage);
    }
    // An unknown storage type reads the same as a full storage.
    return 0;
}

}  // namespace phone
