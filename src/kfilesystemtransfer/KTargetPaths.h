#pragma once

#include <map>
#include <string>
#include <string_view>

#include "connectivity/XTELADeviceManager.h"

// A phone names each media folder once, on one of its storages. These rules place it on the others.

// From TargetPathKey to the folder that files of that type go to on that storage.
using TargetPathMap = std::map<std::wstring, std::wstring>;

// "ImagesMMC".
std::wstring TargetPathKey(std::wstring_view folderType, std::wstring_view storageName);

struct STargetPath {
    bool operator==(const STargetPath&) const = default;

    std::wstring key;
    std::wstring path;
    bool mustBeCreated = false;
};

STargetPath TargetPathOnStorage(const SMediaFolder& folder, const std::wstring& location,
                                std::wstring_view storageName);
