#pragma once

#include <windows.h>

#include <wtypes.h>

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "connectivity/XMediaFields.h"
#include "connectivity/api/TelaFiles.h"

// What a phone's file system tells, as plain values that own their texts.

// A walk lists thousands of files, each with two texts too long to be held in place. So it may
// give their texts memory that it takes back all at once, and which a record that it hands out
// must not outlive. A copy of the record holds its texts on the heap.
struct CXFSFileInfo {
    CXFSFileInfo() = default;
    explicit CXFSFileInfo(const TELA_FILE_INFO& info,
                          std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    std::pmr::wstring name;
    DWORD attributes = 0;
    DATE modified = 0.0;
    DWORD byteSize = 0;
    std::pmr::wstring contentType;  // a MIME type
};

struct CXFSFolderInfo {
    CXFSFolderInfo() = default;
    explicit CXFSFolderInfo(const TELA_FOLDER_INFO& info);

    std::wstring name;
    DWORD attributes = 0;
    DATE modified = 0.0;
    std::wstring text1;
    std::wstring text2;
};

// A folder with its subtree.
struct CXFSFolderContent {
    std::wstring name;  // the folder's full path
    CXFSFolderInfo info;
    std::vector<CXFSFileInfo> files;
    std::vector<CXFSFolderContent> subfolders;
};

// Hears of each folder of a walk, depth first, on the thread on which the API calls back. The
// record holds the subtree as far as it has been read, and is valid during the call only. An error
// ends the walk. The listener must not start another walk.
class CXGetFolderContentNotify {
public:
    virtual void OnFolderContentReceived(const CXFSFolderContent& folder) = 0;

protected:
    ~CXGetFolderContentNotify() = default;
};

// One memory of a phone.
struct CXFSMemoryInfo {
    bool operator==(const CXFSMemoryInfo&) const = default;

    std::wstring memoryType;  // "DEV" is the phone's own, "MMC" a card
    std::wstring location;    // its root folder
    std::int64_t freeBytes = 0;
    std::int64_t totalBytes = 0;
    std::int64_t usedBytes = 0;
};

// The file system hands metadata out in structures of its own, which the API gives as an address
// and a kind. The records read only the fields that those have.

struct CXFSImageMetaData : SImageFields {
    CXFSImageMetaData() = default;
    explicit CXFSImageMetaData(const void* data);
};

struct CXFSAudioMetaData : SAudioFields {
    CXFSAudioMetaData() = default;
    explicit CXFSAudioMetaData(const void* data);
};

// The thumbnail of an image or the album picture of an audio file, still the API's; empty for
// another kind.
std::span<const BYTE> FileSystemPicture(ContentKind kind, const void* data);

// Holds no record for a file of another kind, or one that the phone has no metadata for.
using FSMetaData = std::variant<std::monostate, CXFSImageMetaData, CXFSAudioMetaData>;
