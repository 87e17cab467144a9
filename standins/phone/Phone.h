#pragma once

#include <functional>
#include <optional>

#include "standins/phone/Content.h"
#include "standins/phone/Description.h"

namespace phone {

class Device;

// A simulated phone, plugged in for as long as it lives. Every method may be called from any
// thread, also from inside a rule or a callback.
//
// Paths are written as the host sees them: "C:\Data\Images\a.jpg", "\\Memory card\Music\b.mp3".
// Letter case is kept but not compared. Only the backslash is special, so "..", "CON" and "a:b"
// are names like any other. Files and folders are listed in the order of their names.
class PHONE_API Phone {
public:
    explicit Phone(Description description = DrivePhone());
    ~Phone();

    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    std::wstring SerialNumber() const;
    // For example: Alter([](phone::Description& d) { d.walksAhead = true; });
    void Alter(const std::function<void(Description&)>& alter);

    // Listeners hear of both on the API's own thread. What was open when the phone was unplugged
    // answers kTelaConnectionLost from then on, except to closing, freeing, cancelling and
    // listeners coming and going.
    void Unplug();
    void Plug();

    // What the phone's owner does behind the PC's back; the change log follows.
    // Creates the folders, and replaces a file of that name. Takes no notice of free memory.
    void AddFile(std::wstring_view path, File file = {});
    void RemoveFile(std::wstring_view path);
    void AddFolder(std::wstring_view path);
    // Returns it with its path and ID.
    Playlist AddPlaylist(Playlist playlist);
    void RemovePlaylist(const GUID& id);

    // Creating a folder anywhere below this one answers kTelaFolderDenied.
    void RefuseNewFolders(std::wstring_view path);
    // Sets the storage's capacity so that this much is free.
    void SetFreeMemory(std::wstring_view storageType, std::int64_t bytes);

    // A log entry about that file, with its item and folder IDs, to be altered and planted.
    Change ChangeOf(std::wstring_view path) const;
    void PlantChange(const Change& change);
    // Frees the log's entries. Positions go on counting.
    void ForgetChanges();
    // What a reading of the log would end with now. Never 0.
    std::int64_t LogPosition() const;
    // As a reset or an update of the phone's software does: the log starts again from its
    // beginning, and the positions that it gave before are unknown to it. A reading that begins
    // at one of them gets `answer`: kTelaNoChanges or kTelaOk, and then no entry and the new end;
    // or a failure, which opens no reading. With `withNewEntries`, kTelaOk comes with every entry
    // of the new log.
    void StartChangeLogAgain(TelaResult answer = kTelaNoChanges, bool withNewEntries = false);

    bool HasFolder(std::wstring_view path) const;
    std::optional<File> FindFile(std::wstring_view path) const;
    // Nothing when there is no such file.
    std::optional<std::string> BytesOf(std::wstring_view path) const;
    // The paths of all files, depth first.
    std::vector<std::wstring> Files() const;
    // Oldest first.
    std::vector<Playlist> Playlists() const;
    std::int64_t FreeMemory(std::wstring_view storageType) const;

private:
    std::shared_ptr<Device> m_device;
};

}  // namespace phone
