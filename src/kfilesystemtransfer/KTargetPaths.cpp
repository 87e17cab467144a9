#include "kfilesystemtransfer/KTargetPaths.h"

#include <algorithm>

#include "kfilesystemtransfer/KPhonePaths.h"
#include "utility/XText.h"

namespace {

// The phone's own drive keeps its media in this folder; a card keeps them at its root.
constexpr wchar_t kPhoneMemoryDataFolder[] = LR"(Data\)";

}  // namespace

std::wstring TargetPathKey(std::wstring_view folderType, std::wstring_view storageName) {
    return std::wstring(folderType).append(storageName);
}

STargetPath TargetPathOnStorage(const SMediaFolder& folder, const std::wstring& location,
                                std::wstring_view storageName) {
    const std::wstring key = TargetPathKey(folder.kind, storageName);
    const bool fromPhoneMemory = EqualsNoCase(folder.memoryName, kPhoneMemory);
    const bool toPhoneMemory = EqualsNoCase(storageName, kPhoneMemory);

    if (!NamesADrive(folder.path)) {
        const bool isOwnFolder = fromPhoneMemory && toPhoneMemory;
        return {key, location + folder.path, !isOwnFolder};
    }
    if (EqualsNoCase(folder.memoryName, storageName)) return {key, folder.path};

    std::wstring belowDrive = folder.path.substr(std::min(kDriveRootLength, folder.path.size()));
    if (fromPhoneMemory) belowDrive.erase(0, belowDrive.find(L'\\') + 1);
    if (toPhoneMemory) belowDrive.insert(0, kPhoneMemoryDataFolder);
    return {key, location + belowDrive};
}
