#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "standins/phone/Content.h"

namespace phone {

// Orders names without regard to case.
struct NameOrder {
    using is_transparent = void;
    bool operator()(std::wstring_view left, std::wstring_view right) const;
};

bool SameName(std::wstring_view left, std::wstring_view right);

struct StoredFile {
    File file;
    DWORD item = 0;  // the number in its ID
};

// A folder lives as long as its phone.
struct Folder {
    // Null when there is no such folder or file. A folder's path starts from this one.
    Folder* Find(std::wstring_view path);
    StoredFile* FindFile(std::wstring_view fileName);
    // Creates what is missing.
    Folder& Build(std::wstring_view path);

    // "C:\Data" or "Memory card\Images"; empty for the top folder.
    std::wstring RelativePath() const;
    // As the API writes it: "\\C:\Data", "\\Memory card\Images".
    std::wstring DevicePath() const { return L"\\\\" + RelativePath(); }
    // As the host writes it, with a closing backslash: "C:\Data\", "\\Memory card\Images\".
    std::wstring HostPath() const;

    // The root of the storage that it lies on, else the top folder.
    Folder& StorageRoot();
    bool RefusesNewFolders() const;

    std::wstring name;
    Folder* parent = nullptr;
    std::map<std::wstring, std::unique_ptr<Folder>, NameOrder> folders;
    std::map<std::wstring, StoredFile, NameOrder> files;
    bool isStorageRoot = false;
    std::int64_t usedBytes = 0;  // of the whole storage; kept in its root
    bool refusesNewFolders = false;
    DWORD contentID = 0;  // 0 until it has held a file
};

bool StartsWithDrive(std::wstring_view path);

}  // namespace phone
