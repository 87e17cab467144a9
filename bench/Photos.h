#pragma once

#include <windows.h>

#include <string>

#include "standins/phone/Phone.h"

namespace bench {

inline constexpr wchar_t kPhotoFolder[] = LR"(C:\Data\Images\)";

// Photos with their metadata, spread evenly over a chain of folders, each below the one before:
// one folder is flat. Only their names and metadata cost memory.
void PutPhotos(phone::Phone& phone, int count, int folderDepth = 1, DWORD thumbnailBytes = 0);

// What the owner adds to the change log.
void TakePhotos(phone::Phone& phone, int count);

}  // namespace bench
