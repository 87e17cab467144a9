#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "kfilesystemtransfer/KMediaTypes.h"
#include "kfilesystemtransfer/operations/KEarlierCopy.h"
#include "utility/XBufSafeArray.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"

// Works on copies: the host's own items stay as they were.
void CKFileSystemTransfer::HandleFetch() try {
    for (const CKItem& original : m_input) {
        if (m_run.IsAborted()) break;
        const CKItem item = original.Clone();
        FetchItem(item);
        UpdateCompletedItemProgress(item);
    }
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::FetchItem(const CKItem& item) {
    const std::wstring phonePath = item.Text(prop::StoragePath);
    if (phonePath.empty()) return ReportItem(item, TransferItemStatus::Skipped);
    if (!IsPlainFileName(CXFileUtilities::GetFilenameFromPath(phonePath))) {
        return ReportItem(item, TransferItemStatus::Failed);
    }

    std::wstring localPath = FetchThumbnail(item, phonePath);
    const auto fetchWholeFile = [&] {
        localPath = FetchWholeFile(phonePath);
        item.Set(prop::ThumbnailOnly, false);
    };
    if (!localPath.empty()) {
        item.Set(prop::ThumbnailOnly, true);
    } else if (!AttemptItem(item, fetchWholeFile)) {
        return;
    }

    item.Set(prop::URI, localPath);
    item.Set(prop::FileMissing, false);
    ReportItem(item, TransferItemStatus::Done);
    m_result.Add(item);
}

// Returns the local path, or the empty text when no thumbnail is wanted or to be had. After an Enum
// through content access the item carries its thumbnail; otherwise the phone is asked for it.
std::wstring CKFileSystemTransfer::FetchThumbnail(const CKItem& item,
                                                  const std::wstring& phonePath) {
    const std::wstring type = item.Text(prop::ItemType);
    if (!m_run.Has(TransferFlags::FetchThumbnails)) return {};

    if (!m_enumUseContentAccess) {
        if (!IsJpegType(type)) return {};
        return StoreThumbnail(phonePath, [&](const std::wstring& localPath) {
            return FileSystem().GetThumbnail(phonePath, localPath);
        });
    }

    if (!IsImageTypeItem(type) || !item.Has(prop::ThumbnailData)) return {};
    CXBufSafeArray bytes;
    item.ReadBytes(prop::ThumbnailData, bytes);
    item.Remove(prop::ThumbnailData);
    if (item.Has(prop::ThumbnailSize)) item.Remove(prop::ThumbnailSize);
    return StoreThumbnail(phonePath, [&](const std::wstring& localPath) {
        return WriteBufferToFile(bytes, localPath);
    });
}

// Whatever keeps the thumbnail from being written, the whole file will do instead. A write that
// fails half-way removes what it wrote, so the thumbnail of an earlier Fetch stands aside until
// the new one is whole.
std::wstring CKFileSystemTransfer::StoreThumbnail(
    const std::wstring& phonePath, const std::function<bool(const std::wstring&)>& writeTo) {
    const std::wstring folder = GetLocalFolder(phonePath, FetchedContent::Thumbnail);
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(phonePath);
    std::wstring localPath = CXFileUtilities::ConcatPathname(folder, name);
    try {
        CXFileUtilities::BuildDirectory(folder);
        CKEarlierCopy earlierCopy(folder, name);
        if (!writeTo(localPath)) return {};
        earlierCopy.Supersede();
        return localPath;
    } catch (const CXException&) {
        return {};
    }
}

std::wstring CKFileSystemTransfer::FetchWholeFile(const std::wstring& phonePath) {
    const std::wstring folder = GetLocalFolder(phonePath, FetchedContent::WholeFile);
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(phonePath);
    CXFileUtilities::BuildDirectory(folder);

    CKEarlierCopy earlierCopy(folder, name);
    std::wstring localPath =
        CKFileSystemUtils::CopyFileFromPhone(m_core, phonePath, m_serialNumber, folder, this);
    const auto isEmptyOnPhone = [&] {
        return CKFileSystemUtils::IsEmptyOnPhone(m_core, phonePath, m_serialNumber);
    };
    if (!earlierCopy.HasArrived(isEmptyOnPhone)) throw TelaError(kTelaFileNotFound);
    earlierCopy.Supersede();
    return localPath;
}

std::wstring CKFileSystemTransfer::GetLocalFolder(const std::wstring& phonePath,
                                                  FetchedContent content) {
    return CXFileUtilities::ConcatPathname(GetTempFolder(),
                                           LocalFolderName(m_serialNumber, phonePath, content));
}

// Creates the folder each time, for the host may have removed it. What is stored there stays.
const std::wstring& CKFileSystemTransfer::GetTempFolder() try {
    if (m_tempFolder.empty()) {
        m_tempFolder =
            CXFileUtilities::ConcatPathname(CXFileUtilities::GetTempDirectory(), L"FileSystemTemp");
    }
    CXFileUtilities::BuildDirectory(m_tempFolder);
    return m_tempFolder;
} catch (...) {
    RethrowTraced();
}
