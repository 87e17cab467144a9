#pragma once

#include <string>
#include <string_view>

// Where a fetched file lies on the PC: <temporary folder>\<LocalFolderName>\<the file's own name>.

enum class FetchedContent { WholeFile, Thumbnail };

// A digest of the phone, the file's folder and the kind of content. So the name is short, is the
// same each time, and holds no character that the phone chose.
std::wstring LocalFolderName(std::wstring_view serialNumber, std::wstring_view phonePath,
                             FetchedContent content);

// False for a name that Windows would refuse, alter, or take for a folder, a stream or a device.
bool IsPlainFileName(std::wstring_view name);
