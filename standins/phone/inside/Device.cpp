/*
 * Holds one phone's contents and keeps several views of them in step: the folder tree, the index
 * of file items, the content folders, the playlists and the change log. PutFile and RemoveFile
 * update the tree, the index, the memory figures and the log together, so a file changed directly
 * in a folder would leave the others behind. Files and playlists draw their numbers from one
 * counter that does not go back. Readers of the log hold absolute positions, which stay valid when
 * old entries are dropped.
 */
#include "standins/phone/inside/Device.h"

#include <algorithm>

#include "connectivity/api/TelaContent.h"
#include "standins/phone/inside/Words.h"

namespace phone {
namespace {

// Far below the first start, so that every position of before lies beyond the new end.
constexpr std::int64_t kRestartedLogStart = 1;

// Cuts each character to one byte, so the text has to be plain ASCII to keep its meaning.
std::string Ascii(std::wstring_view text) {
    return {text.begin(), text.end()};
}

std::string Element(const std::string& name, const std::string& content) {
    return '<' + name + '>' + content + "</" + name + '>';
}

}  // namespace

// The number goes into the first field. The second differs from FolderGuid's, so item 5 and folder
// 5 have different GUIDs.
GUID ItemGuid(DWORD item) {
    return {item, 0x17E4, 0x4ABC, {0x9D, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}};
}

GUID FolderGuid(DWORD contentID) {
    return {contentID, 0xF01D, 0x4ABC, {0x9D, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}};
}

// Builds the GUID anew and compares all of it, so a folder's GUID gives 0 even if its number is
// also an item's. Items count from 1, which leaves 0 free.
DWORD ItemOf(const GUID& guid) {
    return guid == ItemGuid(guid.Data1) ? guid.Data1 : 0;
}

Device::Device(Description description) {
    Describe(std::move(description));
}

// Can be called again on a phone in use: Build returns a folder that exists already, and folders
// and files from before stay.
void Device::Describe(Description description) {
    m_description = std::move(description);
    for (const Storage& storage : m_description.storages) {
        m_top.Build(storage.root).isStorageRoot = true;
    }
    for (const MediaFolder& folder : m_description.mediaFolders) m_top.Build(folder.path);
}

std::string Device::CapabilityDocument() {
    if (m_description.capability) return *m_description.capability;
    std::string memories;
    for (const Storage& storage : m_description.storages) {
        memories += Element("Memory", Element("MemType", Ascii(storage.type)) +
                                          Element("Location", Ascii(storage.location)) +
                                          Element("Free", std::to_string(FreeMemory(storage))) +
                                          Element("Used", std::to_string(UsedMemory(storage))));
    }
    return "<?xml version=\"1.0\"?>\r\n<Capability Version=\"1.0\">" +
           Element("General", memories) + "</Capability>\r\n";
}

void Device::PutFile(Folder& folder, std::wstring_view name, File file) {
    if (folder.contentID == 0) {
        // Entries are not taken out of m_contentFolders, even when a folder loses its last file,
        // so its size yields a fresh ID each time. The first folder gets the one right after the
        // playlists'.
        folder.contentID = words::kPlaylistFolder + 1 + m_contentFolders.size();
        m_contentFolders[folder.contentID] = &folder;
    }
    const auto [entry, isNew] = folder.files.try_emplace(std::wstring(name));
    StoredFile& stored = entry->second;
    if (isNew) {
        stored.item = ++m_lastItem;
        // These pointers lead into map nodes, which stay put while other files come and go. A
        // replaced file is assigned in place below, so they hold for it too.
        m_fileItems[stored.item] = {&folder, &entry->first, &stored.file};
    }
    // Must come before the assignment, which loses the old size. Replacing 300 bytes with 100 adds
    // -200.
    folder.StorageRoot().usedBytes += std::int64_t{file.bytes.Size()} - stored.file.bytes.Size();
    stored.file = std::move(file);
    Log({ItemGuid(stored.item), FolderGuid(folder.contentID), isNew ? kAdded : kChanged});
}

bool Device::RemoveFile(Folder& folder, std::wstring_view name) {
    const auto entry = folder.files.find(name);
    if (entry == folder.files.end()) return false;
    const StoredFile& stored = entry->second;
    folder.StorageRoot().usedBytes -= stored.file.bytes.Size();
    Log({ItemGuid(stored.item), FolderGuid(folder.contentID), kRemoved});
    // The index entry points into the file's node, so it goes first; stored refers to that node as
    // well and is not used after the erase.
    m_fileItems.erase(stored.item);
    folder.files.erase(entry);
    return true;
}

const Storage* Device::StorageOf(Folder& folder) {
    for (const Storage& storage : m_description.storages) {
        if (m_top.Find(storage.root) == &folder.StorageRoot()) return &storage;
    }
    return nullptr;
}

std::int64_t Device::UsedMemory(const Storage& storage) {
    return m_top.Build(storage.root).usedBytes;
}

std::int64_t Device::FreeMemory(const Storage& storage) {
    // PutFile does not check the capacity, so more can be used than there is: 1000 with 1200 used
    // gives 0, not -200.
    return std::max<std::int64_t>(storage.capacity - UsedMemory(storage), 0);
}

const Device::FileItem* Device::FindFileItem(DWORD item) const {
    const auto found = m_fileItems.find(item);
    return found == m_fileItems.end() ? nullptr : &found->second;
}

const Playlist& Device::AddPlaylist(Playlist playlist) {
    const DWORD item = ++m_lastItem;
    playlist.id = ItemGuid(item);
    if (playlist.path.empty()) playlist.path = UnusedPlaylistPath(playlist.name);
    // Logged before the move below, while playlist still has its ID.
    Log({playlist.id, FolderGuid(words::kPlaylistFolder), kAdded});
    return m_playlists[item] = std::move(playlist);
}

bool Device::RemovePlaylist(DWORD item) {
    if (m_playlists.erase(item) == 0) return false;
    Log({ItemGuid(item), FolderGuid(words::kPlaylistFolder), kRemoved});
    return true;
}

std::wstring Device::UnusedPlaylistPath(const std::wstring& name) const {
    const std::wstring stem = m_description.playlistFolder + name;
    std::wstring path = stem + L".vir";
    // Holds path by reference, so each round tests the newest candidate: "Mix.vir", then "Mix
    // (2).vir", then "Mix (3).vir".
    const auto hasPath = [&](const auto& entry) { return SameName(entry.second.path, path); };
    for (int copy = 2; std::ranges::any_of(m_playlists, hasPath); ++copy) {
        path = stem + L" (" + std::to_wstring(copy) + L").vir";
    }
    return path;
}

void Device::ForgetChanges() {
    // Has to precede the emptying, because LogPosition counts the entries. With three of them, a
    // start of 5'000'000'000 becomes 5'000'000'003, and a reader at the end stays at the end.
    m_logStart = LogPosition();
    m_log = std::vector<Change>();
}

void Device::StartLogAgain(TelaResult answer, bool withNewEntries) {
    m_logStart = kRestartedLogStart;
    m_log = std::vector<Change>();
    m_answerToUnknownPosition = answer;
    m_listsLogForUnknownPosition = withNewEntries;
}

std::span<const Change> Device::ChangesSince(std::int64_t position) const {
    // A position before the start gets the whole log, one beyond the end gets nothing. With a
    // start of 1 and three entries, position 3 skips two and gives the last. The span is good
    // until the log next changes.
    return std::span(m_log).subspan(std::clamp(position, m_logStart, LogPosition()) - m_logStart);
}

}  // namespace phone
