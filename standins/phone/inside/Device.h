#pragma once

#include <span>

#include "standins/phone/Description.h"
#include "standins/phone/inside/Folder.h"

namespace phone {

// Items and content folders are numbered, and their GUIDs hold the number.
GUID ItemGuid(DWORD item);
GUID FolderGuid(DWORD contentID);
// 0 for a GUID that is no item's.
DWORD ItemOf(const GUID& guid);

// Everything that one phone holds. The file system and content access are two views of it.
class Device {
public:
    explicit Device(Description description);

    const Description& Described() const { return m_description; }
    void Describe(Description description);
    std::string CapabilityDocument();

    Folder& Top() { return m_top; }
    // Both keep the memory figures and the change log. A replaced file keeps its ID.
    void PutFile(Folder& folder, std::wstring_view name, File file);
    bool RemoveFile(Folder& folder, std::wstring_view name);

    // Null when there is none.
    const Storage* StorageOf(Folder& folder);
    std::int64_t UsedMemory(const Storage& storage);
    std::int64_t FreeMemory(const Storage& storage);

    struct FileItem {
        Folder* folder;
        const std::wstring* name;
        const File* file;
    };
    // Null when there is none.
    const FileItem* FindFileItem(DWORD item) const;
    // By content ID. The playlists' folder is not among them.
    const std::map<DWORD, Folder*>& ContentFolders() const { return m_contentFolders; }

    const std::map<DWORD, Playlist>& Playlists() const { return m_playlists; }
    const Playlist& AddPlaylist(Playlist playlist);
    bool RemovePlaylist(DWORD item);

    void Log(const Change& change) { m_log.push_back(change); }
    void ForgetChanges();
    std::int64_t LogPosition() const { return m_logStart + m_log.size(); }
    std::span<const Change> ChangesSince(std::int64_t position) const;
    std::span<const Change> Changes() const { return m_log; }
    void StartLogAgain(TelaResult answer, bool withNewEntries);
    // To a reading that begins beyond the log's end, at a position that it never gave or gave
    // before it started again.
    TelaResult AnswerToUnknownPosition() const { return m_answerToUnknownPosition; }
    // Whether such a reading gets the whole log, or nothing.
    bool ListsLogForUnknownPosition() const { return m_listsLogForUnknownPosition; }

    bool plugged = false;
    // How often it has been unplugged: a connection is good only while this stays the same.
    unsigned unpluggings = 0;

private:
    std::wstring UnusedPlaylistPath(const std::wstring& name) const;

    Description m_description;
    Folder m_top;
    DWORD m_lastItem = 0;
    std::map<DWORD, FileItem> m_fileItems;
    std::map<DWORD, Folder*> m_contentFolders;
    std::map<DWORD, Playlist> m_playlists;
    std::vector<Change> m_log;
    // Beyond 32 bits, so that both halves of a position matter.
    std::int64_t m_logStart = 5'000'000'000;
    TelaResult m_answerToUnknownPosition = kTelaNoChanges;
    bool m_listsLogForUnknownPosition = false;
};

}  // namespace phone
