/*
 * Sets up the files that a run works on and describes them as host items for the commands. The
 * constructor fills the phone and the PC folder; the item methods then name the same files again,
 * with new items at each call.
 */
#include "tests/faults/Stage.h"

#include <iterator>

#include "tests/support/component/Inputs.h"

namespace stage {
namespace {

using client::Item;

constexpr wchar_t kJpeg[] = L"image/jpeg";
constexpr wchar_t kMpeg[] = L"audio/mpeg";

phone::File Photo(DWORD size, const std::wstring& path) {
    return {.bytes = phone::Bytes::Generated(size, static_cast<DWORD>(path.size())),
            .metadata = phone::Image{.thumbnail = Stage::ThumbnailOf(path)}};
}

std::wstring TextOf(const GUID& id) {
    wchar_t text[40];
    // StringFromGUID2 counts the terminator: it returns 39 for a GUID, so the text has 38
    // characters and a buffer of 40 is enough.
    return {text, static_cast<size_t>(StringFromGUID2(id, text, std::size(text)) - 1)};
}

phone::Description PhoneOn(Connection connection) {
    phone::Description description = phone::DrivePhone();
    if (connection == Connection::FirstMediumOnly) {
        description.connections = {{.medium = kTelaAnyMedium}};
    }
    return description;
}

}  // namespace

Stage::Stage(Connection connection) : m_phone(PhoneOn(connection)) {
    m_phone.AddFile(kLargePhoto, Photo(kLargeSize, kLargePhoto));
    m_phone.AddFile(kSmallPhoto, Photo(3, kSmallPhoto));
    m_phone.AddFile(kTrack, {.bytes = "la la", .metadata = phone::Audio{.durationMs = 1000}});
    // The path comes from the phone, so it is kept for the item that PhoneFilesAndPlaylist makes.
    m_playlistPath = m_phone.AddPlaylist({.name = kPlaylist, .tracks = {kTrack}}).path;
    m_pc.Write(kPcTrack, "tum tum");
    m_pc.Write(kLargePcTrack, phone::Bytes::Generated(kLargeSize, 7).All());
}

std::string Stage::ThumbnailOf(const std::wstring& phonePath) {
    return "thumbnail of " + std::string(phonePath.begin(), phonePath.end());
}

void Stage::ChangeBehindThePcsBack() {
    // The ID is read before the removal, while the phone still has the file to ask about.
    m_removedIDs.push_back(TextOf(m_phone.ChangeOf(kSmallPhoto).item));
    m_phone.RemoveFile(kSmallPhoto);
    m_phone.AddFile(kNewPhoto, Photo(kLargeSize, kNewPhoto));
}

// The sizes must match what the constructor wrote: the track's "la la" is 5 bytes, the small photo
// 3.
std::vector<Item> Stage::PhoneFiles() const {
    return {PhoneFileItem(kLargePhoto, kJpeg, kLargeSize), PhoneFileItem(kSmallPhoto, kJpeg, 3),
            PhoneFileItem(kTrack, kMpeg, 5)};
}

std::vector<Item> Stage::PhoneFilesAndPlaylist() const {
    std::vector<Item> items = PhoneFiles();
    items.push_back(PhoneFileItem(m_playlistPath, L"audio/mpegurl"));
    return items;
}

std::vector<Item> Stage::PcTracksAndPlaylist() const {
    const Item track = PcFileItem(m_pc / kPcTrack, kMpeg);
    const Item largeTrack = PcFileItem(m_pc / kLargePcTrack, kMpeg);
    const Item playlist = PlaylistItem(
        kPcPlaylist, {PcFileItem(m_pc / kPcTrack, kMpeg), PcFileItem(m_pc / kLargePcTrack, kMpeg)});
    return {playlist, track, largeTrack};
}

}  // namespace stage
