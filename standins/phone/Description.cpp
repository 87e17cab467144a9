/*
 * Builds the two ready-made phones, each a plain value that a caller may change before making a
 * phone of it. They differ chiefly in how paths are written: one has drive letters, the other
 * named storages below a double backslash. Each media folder names its storage by type, so that
 * text must match an entry of the storages list.
 */
#include "standins/phone/Description.h"

namespace phone {
namespace {

// Shifted as a 64-bit value, because 16 of these make 17,179,869,184, more than 32 bits hold.
constexpr std::int64_t kGigabyte = std::int64_t{1} << 30;

}  // namespace

// Location and root are the same text here, and the music lies on the card while the other media
// folders lie on DEV.
Description DrivePhone(std::wstring serialNumber) {
    return {
        .serialNumber = std::move(serialNumber),
        .name = L"Drive phone",
        .productCode = L"DP-100",
        .manufacturer = L"Simulated",
        .connections = {Connection{}},
        .info = DeviceInfo{.deviceType = 3, .model = L"Drive 100", .softwareVersion = L"V 12.0.4"},
        .storages = {{L"DEV", L"C:\\", L"C:\\", 2 * kGigabyte},
                     {L"MMC", L"E:\\", L"E:\\", 16 * kGigabyte}},
        .mediaFolders = {{L"Music", L"E:\\Music\\", L"MMC"},
                         {L"Images", L"C:\\Data\\Images\\", L"DEV"},
                         {L"Videos", L"C:\\Data\\Videos\\", L"DEV"},
                         {L"Recordings", L"C:\\Data\\Recordings\\", L"DEV"},
                         {L"Graphics", L"C:\\Data\\Graphics\\", L"DEV"},
                         {L"Tones", L"C:\\Data\\Tones\\", L"DEV"}},
        .playlistFolder = L"E:\\Playlists\\",
    };
}

// Location and root differ here: the card is "Memory card" but its files lie below "\\Memory
// card\".
Description NamedPhone(std::wstring serialNumber) {
    return {
        .serialNumber = std::move(serialNumber),
        .name = L"Named phone",
        .productCode = L"NP-200",
        .manufacturer = L"Simulated",
        .connections = {Connection{}},
        .info = DeviceInfo{.deviceType = 4, .model = L"Named 200", .softwareVersion = L"V 05.30"},
        .storages = {{L"DEV", L"Phone memory", L"\\\\", 2 * kGigabyte},
                     {L"MMC", L"Memory card", L"\\\\Memory card\\", 16 * kGigabyte}},
        .mediaFolders = {{L"Music", L"Music\\", L"DEV"},
                         {L"Images", L"Images\\", L"DEV"},
                         {L"Videos", L"Videos\\", L"DEV"},
                         {L"Recordings", L"Recordings\\", L"DEV"},
                         {L"Graphics", L"Graphics\\", L"DEV"},
                         {L"Tones", L"Tones\\", L"DEV"}},
        .playlistFolder = L"\\\\Playlists\\",
        .itemNamesCarryFolder = true,
    };
}

}  // namespace phone
