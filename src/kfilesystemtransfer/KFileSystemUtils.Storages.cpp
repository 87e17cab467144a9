#include "kfilesystemtransfer/KFileSystemUtils.h"

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KMemoryFigures.h"
#include "kfilesystemtransfer/KPhonePaths.h"
#include "kfilesystemtransfer/TransferErrorCodes.h"
#include "utility/XCatchChain.h"
#include "utility/XText.h"

namespace {

namespace config = prop::config;

constexpr std::wstring_view kStoragePreferenceOrder[] = {L"DEV2", kMemoryCard, kPhoneMemory};

// A storage is known by its drive letter, and a card that has none by this.
constexpr std::wstring_view kNamedCardID = L"m";

CKItem NewStorage(const CXFSMemoryInfo& memory) {
    const bool isNamedCard = memory.memoryType == kMemoryCard && memory.location.starts_with(L'\\');
    const std::wstring location = isNamedCard ? memory.location : ToLower(memory.location);

    CKItem storage = NewHostItem();
    storage.Set(config::StorageID,
                isNamedCard ? kNamedCardID : std::wstring_view(location).substr(0, 1));
    storage.Set(config::Location, location);
    storage.Set(config::StorageName, memory.memoryType);
    storage.Set(config::FreeMemory, memory.freeBytes);
    storage.Set(config::TotalMemory, memory.totalBytes);
    return storage;
}

void MoveStoragesNamed(std::wstring_view name, const CKItemList& from, const CKItemList& to) {
    for (long index = 0; index < from.Count();) {
        const CKItem storage = from.At(index);
        if (EqualsNoCase(storage.Text(config::StorageName), name)) {
            from.Remove(index);
            to.Add(storage);
        } else {
            ++index;
        }
    }
}

}  // namespace

void CKFileSystemUtils::UpdateMemoryInfoFromDevice(CXTelaCore& core,
                                                   const std::wstring& serialNumber,
                                                   const CKItem& configuration,
                                                   const std::wstring& capability) try {
    const auto memories =
        core.GetFileSystem(serialNumber, kTelaAnyMedium).GetMemoryInfos(capability);
    const CKItemList storages = NewHostList();
    std::int64_t freeBytes = 0;
    std::int64_t totalBytes = 0;
    for (const CXFSMemoryInfo& memory : memories) {
        storages.Add(NewStorage(memory));
        freeBytes = SaturatedSum(freeBytes, memory.freeBytes);
        totalBytes = SaturatedSum(totalBytes, memory.totalBytes);
    }
    configuration.Set(config::NumberOfStorages, memories.size());
    configuration.Set(config::FreeMemory, freeBytes);
    configuration.Set(config::TotalMemory, totalBytes);
    configuration.Set(config::Storages, OrderStoragesByPreference(storages).Get());
} catch (...) {
    RethrowTraced();
}

CKItemList CKFileSystemUtils::OrderStoragesByPreference(const CKItemList& storages) try {
    CKItemList rest = NewHostList();
    rest.Append(storages);
    if (rest.Count() < 2) return rest;

    CKItemList ordered = NewHostList();
    for (const auto name : kStoragePreferenceOrder) MoveStoragesNamed(name, rest, ordered);
    if (rest.Count() > 0) ordered.Append(rest);
    return ordered;
} catch (...) {
    RethrowTraced();
}

std::vector<SMediaFolder> CKFileSystemUtils::GetTargetFolderInfo(
    CXTelaCore& core, const std::wstring& serialNumber) try {
    auto folders = core.GetDeviceManager().GetFolderAndStorageInfo(serialNumber);
    if (folders.empty()) throw CXException(XErrorCode::Undefined);
    return folders;
} catch (...) {
    RethrowTraced();
}

TargetPathMap CKFileSystemUtils::GetKCTargetPaths(CXTelaCore& core,
                                                  const std::wstring& serialNumber,
                                                  const CKItem& configuration) try {
    const CKItemList storages = configuration.List(config::Storages);
    const std::vector<SMediaFolder> folders = GetTargetFolderInfo(core, serialNumber);

    TargetPathMap paths;
    for (const CKItem& storage : storages) {
        const std::wstring location = storage.Text(config::Location);
        // A storage that the phone gives no location is published, but is no place for a file.
        if (location.empty()) continue;
        const std::wstring name = storage.Text(config::StorageName);
        for (const SMediaFolder& folder : folders) {
            const auto [key, path, mustBeCreated] = TargetPathOnStorage(folder, location, name);
            if (mustBeCreated)
                core.GetFileSystem(serialNumber, kTelaAnyMedium).BuildDirectory(path);
            paths[key] = path;
        }
    }
    return paths;
} catch (...) {
    RethrowTraced();
}

CKItem CKFileSystemUtils::GetTargetStorageFromConfiguration(const CKItem& configuration) try {
    if (!configuration.Has(config::TargetStorageID)) return {};
    const std::wstring id = ToLower(configuration.Text(config::TargetStorageID));
    // The empty identifier is that of a storage without a location, which is no place for a file.
    CKItem storage =
        id.empty() ? CKItem() : configuration.List(config::Storages).Find(config::StorageID, id);
    if (!storage) throw CXException(TransferErrorCodes::MemoryDriveMissing);
    return storage;
} catch (...) {
    RethrowTraced();
}
