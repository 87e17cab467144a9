/*
 * Builds the surroundings of the demo and answers questions about them. The constructor fills a
 * temporary folder with music and the phone with photos and a video, and the destructor removes
 * the folder and the refresh record. The checks read m_phone directly and compare its bytes with
 * files on the PC, so they do not depend on what the session reports.
 */
#include "standins/demo/Simulation.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "standins/host/Host.h"
#include "standins/phone/Calls.h"

namespace demo {
namespace {

constexpr DWORD kKilobyte = 1024;
constexpr DWORD kMegabyte = 1024 * kKilobyte;

void Write(const std::filesystem::path& file, const phone::Bytes& bytes) {
    std::ofstream(file, std::ios::binary) << bytes.All();
}

// A file that cannot be opened gives an empty string, not an exception.
std::string Read(const std::filesystem::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

}  // namespace

// The process id keeps demos that run at the same time apart: process 4120 works in demo-4120.
Simulation::Simulation()
    : m_folder(std::filesystem::temp_directory_path() /
               (L"demo-" + std::to_wstring(GetCurrentProcessId()))) {
    std::filesystem::create_directories(m_folder);
    // Temporary files that this process makes through the Windows temp path now land in m_folder
    // and go with it. The folder's own path was worked out before this change, so it does not
    // nest.
    SetEnvironmentVariableW(L"TMP", m_folder.c_str());
    // Needed here as well as in the destructor, which a run that was killed never reached.
    DeleteRefreshRecord();

    // Morning.mp3 gets 3.5 MB and Open Road.mp3 4 MB, so a playlist with the two swapped does not
    // match.
    for (DWORD size = 3 * kMegabyte; const Track& track : MusicOnPc()) {
        size += kMegabyte / 2;
        Write(track.file, phone::Bytes::Generated(size, size));
    }

    OwnerTakesPhoto(L"Beach");
    OwnerTakesPhoto(L"Harbour");
    m_phone.AddFile(LR"(E:\Videos\Concert.mp4)",
                    {phone::Bytes::Generated(200 * kMegabyte),
                     phone::Video{.frameRate = 30, .durationMs = 754'000}});
}

Simulation::~Simulation() {
    DeleteRefreshRecord();
    // With an error code, a file that cannot be removed does not make the destructor throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// The phone is new at each run, so the component must not remember it.
void Simulation::DeleteRefreshRecord() const {
    const std::wstring key =
        LR"(Software\Quorvane\KorvidPlatform\Refresh_Time\)" + m_phone.SerialNumber();
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

std::vector<Track> Simulation::MusicOnPc() const {
    return {{m_folder / L"Morning.mp3", L"Night Ferry", L"Crossings"},
            {m_folder / L"Open Road.mp3", L"Night Ferry", L"Crossings"}};
}

void Simulation::OwnerTakesPhoto(const std::wstring& title) {
    // Numbers start at 1 and vary the content: the first photo is 1324 KB, the second 1624 KB.
    const DWORD number = ++m_photoCount;
    const phone::Image image{
        .words = {{ExifWord::PixelXDimension, 2592}, {ExifWord::PixelYDimension, 1944}},
        .thumbnail = phone::Bytes::Generated(12 * kKilobyte, number).All()};
    m_phone.AddFile(LR"(C:\Data\Images\)" + title + L".jpg",
                    {phone::Bytes::Generated(kMegabyte + number * 300 * kKilobyte, number), image});
}

std::size_t Simulation::ItemCount() const {
    return m_phone.Files().size() + m_phone.Playlists().size();
}

std::int64_t Simulation::BytesCopied() {
    return phone::BytesCopied();
}

bool Simulation::HasFile(const std::wstring& phonePath) const {
    return m_phone.FindFile(phonePath).has_value();
}

bool Simulation::IsCopyOf(const std::filesystem::path& copy, const std::wstring& phonePath) const {
    return m_phone.BytesOf(phonePath) == Read(copy);
}

bool Simulation::IsThumbnailOf(const std::filesystem::path& copy,
                               const std::wstring& phonePath) const {
    // An unknown path becomes a default File here, and the result is false whenever there is no
    // Image to compare.
    const phone::File file = m_phone.FindFile(phonePath).value_or(phone::File());
    const auto* const image = file.metadata.As<phone::Image>();
    return image && image->thumbnail == Read(copy);
}

bool Simulation::HasPlaylistOf(const std::wstring& title, const std::vector<Track>& tracks) const {
    const auto isOnPhone = [this](const Track& track, const std::wstring& phonePath) {
        return IsCopyOf(track.file, phonePath);
    };
    return std::ranges::any_of(m_phone.Playlists(), [&](const phone::Playlist& playlist) {
        // Tracks are compared in pairs by their bytes, so their number and order must agree, not
        // their names.
        return playlist.name == title && std::ranges::equal(tracks, playlist.tracks, isOnPhone);
    });
}

std::vector<std::string> Simulation::Audit() {
    std::vector<std::string> findings = phone::Audit();
    for (const std::string& complaint : host::TakeComplaints()) findings.push_back(complaint);
    if (host::LiveObjects() != 0) findings.emplace_back("A host object was not released.");
    return findings;
}

}  // namespace demo
