#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "connectivity/api/TelaCommon.h"
#include "standins/phone/Export.h"

namespace phone {

struct Connection {
    TelaMedium medium = 0x04;
    DWORD state = 0;
};

struct DeviceInfo {
    LONG deviceType = 0;
    std::wstring model;
    std::wstring softwareVersion;
};

struct Storage {
    std::wstring type;      // "DEV", "MMC"
    std::wstring location;  // as the capability document gives it
    std::wstring root;      // the folder where its files lie
    std::int64_t capacity = 0;
};

struct MediaFolder {
    std::wstring kind;  // "Music", "Images"
    std::wstring path;
    std::wstring storage;  // a storage's type
};

// What a phone is and how it behaves. The API hands every empty text out as a null pointer.
struct Description {
    std::wstring serialNumber;
    std::wstring name;
    std::wstring productCode;
    std::wstring manufacturer;
    std::vector<Connection> connections;
    std::optional<DeviceInfo> info;

    std::vector<Storage> storages;
    std::vector<MediaFolder> mediaFolders;  // these exist from the start
    std::wstring playlistFolder;
    // Bytes to hand out in place of the capability document that describes the storages.
    std::optional<std::string> capability;

    // Content access has one folder for each that has held a file. It gives either the folder's
    // path and bare item names, or no path and names such as "Memory card\Images\a.jpg".
    bool itemNamesCarryFolder = false;
    // A walk fills the whole tree ahead of its first callback, not each folder before its own.
    bool walksAhead = false;
    // A walk hands out the arrays of the whole tree ahead of its first callback, but writes a
    // folder's files into its array only before the folder's own.
    bool publishesAhead = false;
    // A walk fills the whole tree ahead and then leads each folder that has no subfolders back to
    // the folder asked for, as if that were its one subfolder, so that the structure has no end.
    // It still calls back once for each folder.
    bool walksInACircle = false;
    bool givesFolderInfo = true;
    // Content access hands out images in a structure of this many bytes, shorter than its own, as
    // a library of an earlier version would. Nothing of the image lies beyond it. Tracks and clips
    // alike; a size above a structure's own gives a longer one, as of a later version, whose words
    // beyond ours are its own.
    std::optional<size_t> shortImageSize;
    std::optional<size_t> shortAudioSize;
    std::optional<size_t> shortVideoSize;
    // Content access leaves the size word of its metadata structures 0, as a library that never
    // fills it does, and hands them out whole.
    bool leavesMetadataSizeZero = false;

    DWORD blockSize = 64 * 1024;
    bool reportsProgressOnOwnThread = false;
    // A cancel waits until the copies that it ends have returned, each after reporting its last
    // state, and then answers kTelaCancelled. From inside a copy, on its thread or in its listener,
    // it cannot wait for that copy, and only ends it.
    bool cancelWaitsForCopy = false;
    // When false, a file that is sent is read whole, but only its size is kept.
    bool keepsSentBytes = true;
    // A copy to the PC that fails leaves what it wrote there.
    bool leavesPartOnPc = false;
    // A copy to the phone that fails leaves what it has moved so far as the file, dated when it
    // failed.
    bool keepsPartOfFailedCopy = false;
};

// Storages DEV at "C:\" and MMC at "E:\". Media folders "E:\Music\", and "Images\", "Videos\",
// "Recordings\", "Graphics\" and "Tones\" below "C:\Data\". Playlists in "E:\Playlists\".
PHONE_API Description DrivePhone(std::wstring serialNumber = L"350000000000001");

// Storages DEV at "\\" and MMC at "\\Memory card\", so a walk of the first includes the second.
// The six media folders are "Music\", "Images\" and so on, on DEV. Playlists in "\\Playlists\".
PHONE_API Description NamedPhone(std::wstring serialNumber = L"350000000000002");

}  // namespace phone
