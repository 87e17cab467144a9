#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "standins/client/Item.h"
#include "standins/phone/Phone.h"
#include "tests/support/TempFolder.h"

// The phone and the PC as one run of a scenario finds them: a few photos and a track with a
// playlist on the phone, and two tracks to send on the PC.
namespace stage {

inline constexpr wchar_t kLargePhoto[] = LR"(C:\Data\Images\large.jpg)";
inline constexpr wchar_t kSmallPhoto[] = LR"(C:\Data\Images\small.jpg)";
inline constexpr wchar_t kTrack[] = LR"(E:\Music\song.mp3)";
inline constexpr wchar_t kPlaylist[] = L"Road";
// Those that the owner adds after the first refresh.
inline constexpr wchar_t kNewPhoto[] = LR"(C:\Data\Images\new.jpg)";

inline constexpr wchar_t kPcTrack[] = L"tune.mp3";
inline constexpr wchar_t kLargePcTrack[] = L"long tune.mp3";
inline constexpr wchar_t kPcPlaylist[] = L"Trip";

// Several blocks and a part of one, so that a copy can be cut in its middle.
inline constexpr DWORD kLargeSize = 150'000;

// How the phone is connected. A medium of the transfer's choice has the phone's file system
// reopened for every command; the first medium alone keeps it open from one command to the next.
enum class Connection { ChosenMedium, FirstMediumOnly };

inline void PrintTo(Connection connection, std::ostream* stream) {
    *stream << (connection == Connection::ChosenMedium ? "ChosenMedium" : "FirstMediumOnly");
}

class Stage {
public:
    explicit Stage(Connection connection = Connection::ChosenMedium);

    phone::Phone& Phone() { return m_phone; }
    const phone::Phone& Phone() const { return m_phone; }
    const TempFolder& Pc() const { return m_pc; }
    std::wstring PlaylistPath() const { return m_playlistPath; }

    // The thumbnail of a photo, which the phone keeps in its metadata.
    static std::string ThumbnailOf(const std::wstring& phonePath);

    // What the phone owner changes between two refreshes, and the content IDs of what is gone.
    void ChangeBehindThePcsBack();
    const std::vector<std::wstring>& RemovedIDs() const { return m_removedIDs; }

    // New host items for each command, made unsteered.
    std::vector<client::Item> PhoneFiles() const;
    std::vector<client::Item> PhoneFilesAndPlaylist() const;
    std::vector<client::Item> PcTracksAndPlaylist() const;

private:
    phone::Phone m_phone;
    TempFolder m_pc;
    std::wstring m_playlistPath;
    std::vector<std::wstring> m_removedIDs;
};

}  // namespace stage
