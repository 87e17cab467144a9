#include "kfilesystemtransfer/KFileSystemUtils.h"

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KMemoryFigures.h"
#include "kfilesystemtransfer/KPhonePaths.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

std::wstring_view TypeOf(const CXFSFileInfo& file) {
    if (!file.contentType.empty()) return file.contentType;
    return CKFileSystemUtils::FileExtensionToMimeType(CXFileUtilities::GetFileExtension(file.name));
}

void AppendTree(const CKItemList& items, const CXFSFolderContent& folder, CKHostFactory& factory) {
    items.Append(CKFileSystemUtils::GetFilesFromFolder(folder, factory));
    for (const auto& subfolder : folder.subfolders) AppendTree(items, subfolder, factory);
}

}  // namespace

CKItemList CKFileSystemUtils::GetFilesFromFolder(const CXFSFolderContent& folder,
                                                 CKHostFactory& factory) try {
    CKItemList items = factory.NewList();
    const std::wstring folderPath = ItemFolderOfWalk(folder.name);
    for (const CXFSFileInfo& file : folder.files) {
        const CKItem item = factory.NewItem();
        item.Set(prop::Title, CXFileUtilities::GetFilenameWithoutExtension(file.name));
        item.Set(prop::ItemType, TypeOf(file));
        item.Set(prop::LastModifiedDate, file.modified);
        item.Set(prop::Size, file.byteSize);
        SetPhoneLocation(item, folderPath, file.name);
        item.Set(prop::FileMissing, true);
        items.Add(item);
    }
    return items;
} catch (...) {
    RethrowTraced();
}

CKItemList CKFileSystemUtils::LoadMetadata(const CXFSFolderContent& folder,
                                           CKHostFactory& factory) try {
    CKItemList items = factory.NewList();
    AppendTree(items, folder, factory);
    return items;
} catch (...) {
    RethrowTraced();
}

void CKFileSystemUtils::SetPhoneLocation(const CKItem& item, std::wstring_view folder,
                                         std::wstring_view name) {
    const std::wstring path = CXFileUtilities::ConcatPathname(folder, name);
    item.Set(prop::StoragePath, path);
    item.Set(prop::StorageFolderPath, folder);
    item.Set(prop::RemoteID, ToLower(path));
}

std::int64_t CKFileSystemUtils::GetTotalSize(const CKItemList& items) {
    std::int64_t total = 0;
    for (const CKItem& item : items) {
        if (item.Has(prop::Size))
            total = SaturatedSum(total, SaturatedSize(item.UInt64(prop::Size)));
    }
    return total;
}
