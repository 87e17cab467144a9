#pragma once

#include <string_view>

// Sets of item types. Types are compared without regard to case.

// Among the accepted types of an Enum: every type but the empty one.
inline constexpr std::wstring_view kAnyItemType = L"*";

// The empty type is one of them.
bool IsPlaylistType(std::wstring_view type);

// Content access delivers a thumbnail for these.
bool IsImageTypeItem(std::wstring_view type);

// The file system delivers a thumbnail for this one only.
bool IsJpegType(std::wstring_view type);

// These may go into a folder of their artist and album.
bool IsMusicFolderType(std::wstring_view type);

// Any audio, image or video type: the phone may have metadata for it.
bool IsMediaType(std::wstring_view type);
