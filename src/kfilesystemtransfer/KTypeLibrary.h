#pragma once

#include "com/ComTypeLibrary.h"
#include "kfilesystemtransfer/KFileSystemTransferLib.h"

inline constexpr SComTypeLibrary kTypeLibrary{
    .id = LIBID_KFileSystemTransferLib,
    .majorVersion = 1,
    .minorVersion = 0,
    .locale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT),
};
