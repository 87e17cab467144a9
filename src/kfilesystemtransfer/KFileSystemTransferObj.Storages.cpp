#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "kfilesystemtransfer/KMemoryFigures.h"
#include "kfilesystemtransfer/KPhonePaths.h"
#include "utility/XCatchChain.h"
#include "utility/XText.h"

namespace {

namespace config = prop::config;

// What must stay free on a storage after a file has been sent to it.
constexpr std::int64_t kFreeMemoryMargin = 1000;

// The configured storage may be filled up to the margin, any other only short of it. A storage
// without a location has no folders.
CKItem StorageWithRoom(const CKItem& configuration, const CKItem& configured, std::int64_t size) {
    const auto leftOn = [size](const CKItem& storage) {
        return SaturatedDifference(storage.Int64(config::FreeMemory), size);
    };
    if (configured) return leftOn(configured) >= kFreeMemoryMargin ? configured : CKItem();
    for (const CKItem& storage : configuration.List(config::Storages)) {
        if (storage.Text(config::Location).empty()) continue;
        if (leftOn(storage) > kFreeMemoryMargin) return storage;
    }
    return {};
}

CKItem StorageHolding(const CKItemList& storages, std::wstring_view phonePath) {
    // The API takes "\\E:\Media" for "E:\Media", and "Memory card" for "\\Memory card".
    std::wstring path = ToLower(phonePath);
    path.erase(0, std::min(path.find_first_not_of(L'\\'), path.size()));
    if (NamesADrive(path)) return storages.Find(config::Location, path.substr(0, kDriveRootLength));
    const bool onCard = path.starts_with(L"memory");
    // As in the order of preference, a phone may write the name in either case.
    const std::wstring_view name = onCard ? kMemoryCard : kPhoneMemory;
    for (const CKItem& storage : storages) {
        if (EqualsNoCase(storage.Text(config::StorageName), name)) return storage;
    }
    return {};
}

}  // namespace

// Empty when the phone has no folder for the item's type.
std::wstring CKFileSystemTransfer::GetTargetStorageFolderPath(const CKItem& item) try {
    const CKItem configuration = Configuration();
    const CKItem configured = CKFileSystemUtils::GetTargetStorageFromConfiguration(configuration);
    const std::wstring_view folderType =
        CKFileSystemUtils::MimeTypeToFolderType(item.Text(prop::ItemType));

    const CKItem storage = StorageWithRoom(configuration, configured, item.Int64(prop::Size));
    if (!storage) throw TelaError(kTelaDeviceMemoryFull);
    const std::wstring key = TargetPathKey(folderType, storage.Text(config::StorageName));

    const CXLockHolder hold(m_objectLock);
    const auto found = m_targetPathMap.find(key);
    return found == m_targetPathMap.end() ? L"" : found->second;
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::UpdateStorageMemoryToConfiguration(TransferOperation operation,
                                                              std::wstring_view phonePath,
                                                              const CKItem& item) try {
    const CKItem storage = StorageHolding(Configuration().List(config::Storages), phonePath);
    if (!storage) return;
    const std::int64_t size = item.Int64(prop::Size);
    const std::int64_t free = storage.Int64(config::FreeMemory);
    if (operation == TransferOperation::Send) {
        storage.Set(config::FreeMemory, SaturatedDifference(free, size));
    }
    if (operation == TransferOperation::Delete) {
        storage.Set(config::FreeMemory, SaturatedSum(free, size));
    }
} catch (...) {
    RethrowTraced();
}
