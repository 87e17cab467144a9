#pragma once

#include <windows.h>

// The numbers that a transfer and its host exchange.

enum class TransferOperation : LONG { Send = 1, Enum = 2, Fetch = 3, Delete = 4 };

// Each command reads Asynchronous and its own options, and ignores the other bits.
enum class TransferFlags : DWORD {
    FetchThumbnails = 0x02,
    SendOnlyNewer = 0x04,
    SendToMusicFolder = 0x08,
    EnumTargetFoldersOnly = 0x80,
    EnumUseContentAccess = 0x100,
    Asynchronous = 0x01000000,
};

enum class TransferEventType : LONG {
    Completed = 1,
    Progress = 2,
    Error = 3,
    Cancelled = 4,
    ItemSent = 5,
    ItemReceived = 6,  // enumerated or fetched
    ItemDeleted = 7,
    FullRefresh = 10,
};

enum class TransferItemStatus : LONG { Done = 1, Failed = 2, Skipped = 4 };

enum class DeviceChange : INT { Added = 1, Removed = 2 };

// The `TransferType` of every transfer of this component.
inline constexpr wchar_t kStorageTransferType[] = L"storage";
