#pragma once

#include <string>
#include <string_view>

// A phone has one of two kinds of path: with drives, "E:\Images", or with named storages,
// "\\Memory card\Images". Neither tells upper case from lower case.

inline constexpr std::wstring_view kNamedRoot = LR"(\\)";
inline constexpr size_t kDriveRootLength = std::wstring_view(LR"(E:\)").size();

// The memory types that the rules single out.
inline constexpr std::wstring_view kPhoneMemory = L"DEV";
inline constexpr std::wstring_view kMemoryCard = L"MMC";

constexpr bool NamesADrive(std::wstring_view path) {
    return path.find(L':') != std::wstring_view::npos;
}

// Puts the named root in front of a folder that has neither it nor a drive.
std::wstring RootedFolder(std::wstring_view folder);

// The folder of a walk as items name it: "\\C:\Data" becomes "C:\Data", "Images" "\\Images".
std::wstring ItemFolderOfWalk(std::wstring_view folder);

// The form in which paths are compared: lower case, with backslashes, one of them at the end. A
// path lies in a folder when its form begins with the folder's.
std::wstring ComparablePath(std::wstring_view path);

// "e:\Media" becomes "E:\Media".
std::wstring WithCapitalDrive(std::wstring_view path);
