#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "standins/demo/PhoneSession.h"
#include "standins/phone/Phone.h"
#include "standins/phone/Software.h"

namespace demo {

// What a real host finds around it: the connectivity software, a phone with its owner, and music
// on the PC. Nothing here is for a host to copy. It takes away whatever the demo leaves on the PC.
class Simulation {
public:
    Simulation();
    ~Simulation();

    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    std::vector<Track> MusicOnPc() const;
    void OwnerTakesPhoto(const std::wstring& title);

    // The truth, seen behind the component's back.
    std::size_t ItemCount() const;
    static std::int64_t BytesCopied();
    bool HasFile(const std::wstring& phonePath) const;
    bool IsCopyOf(const std::filesystem::path& copy, const std::wstring& phonePath) const;
    bool IsThumbnailOf(const std::filesystem::path& copy, const std::wstring& phonePath) const;
    bool HasPlaylistOf(const std::wstring& title, const std::vector<Track>& tracks) const;

    // Once everything is released: what was misused or not given back.
    static std::vector<std::string> Audit();

private:
    void DeleteRefreshRecord() const;

    std::filesystem::path m_folder;
    phone::Installation m_software;
    phone::Phone m_phone;
    DWORD m_photoCount = 0;
};

}  // namespace demo
