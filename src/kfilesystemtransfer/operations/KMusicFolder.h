#pragma once

#include <string>
#include <string_view>

// The folder for a track of this artist and album that would otherwise go into `plainFolder`:
// "E:\Music\Artist\Album" on a drive, "<plainFolder>\Artist\Album" on a named storage. Empty when
// either name cannot name a folder.
std::wstring MusicFolderPath(std::wstring_view plainFolder, std::wstring_view artist,
                             std::wstring_view album);
