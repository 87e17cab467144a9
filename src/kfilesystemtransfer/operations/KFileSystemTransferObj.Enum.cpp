#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include <algorithm>

#include "connectivity/XTelaError.h"
#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "kfilesystemtransfer/KMediaTypes.h"
#include "kfilesystemtransfer/operations/KMetadataProperties.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"
#include "utility/XText.h"
#include "utility/XTimer.h"

namespace {

// A memory without a location has no root of its own: the empty path names the phone's current
// folder.
std::vector<std::wstring> MemoryRoots(CXTELAFileSystem& fileSystem) {
    std::vector<std::wstring> roots;
    for (const auto& memory : fileSystem.GetMemoryInfos({})) {
        if (!memory.location.empty()) roots.push_back(memory.location);
    }
    return roots;
}

}  // namespace

void CKFileSystemTransfer::HandleEnum() try {
    const wchar_t* api = m_enumUseContentAccess ? L"MEDAPI" : L"VOLAPI";
    const DWORD startTick = GetTickCount();
    const CXTimer timer(FormatText(L"Metadata: Using XTIME HandleEnum using %s took : ", api));

    if (m_enumUseContentAccess) {
        UpdateMetadataUsingMEDAPI();
    } else {
        // What the host learns from here on is not what the record says it knows.
        DeleteLastRefreshRegistry();
        EnumFileSystem();
    }
    CXLogRecord(CXLogLevel::Debug)
        .Print(L"Metadata: Using Difference of Time: %s: %d millisecond", api,
               GetTickCount() - startTick);
} catch (...) {
    RethrowTraced();
}

void CKFileSystemTransfer::EnumFileSystem() {
    if (m_run.Has(TransferFlags::EnumTargetFoldersOnly)) {
        WalkFolders(FoldersToWalk(TargetPaths()), /*mayBeMissing=*/true);
    } else {
        WalkFolders(MemoryRoots(FileSystem()), /*mayBeMissing=*/false);
    }

    try {
        EnumPlaylist();
    } catch (const CXException& error) {
        // Not every phone offers content access; its files are worth having without the playlists.
        if (HasTelaResult(error, kTelaConnectionLost) || MeansApiReleased(TelaResultOf(error))) {
            throw;
        }
    }
}

void CKFileSystemTransfer::WalkFolders(const std::vector<std::wstring>& folders,
                                       bool mayBeMissing) {
    const ScopeExit forget([this] { m_walkedFolders = {}; });
    m_run.progress.totalBytes = m_run.progress.totalItems = folders.size();

    long reported = 0;
    for (const std::wstring& folder : folders) {
        if (m_run.IsAborted()) break;
        WalkFolder(folder, mayBeMissing);
        UpdateImageAudioVideoMetaData(reported);
        UpdateCompletedItemProgress();
    }
}

// The items arrive through OnFolderContentReceived, and no record of the whole tree is needed.
// Those of a walk that is passed over stay.
void CKFileSystemTransfer::WalkFolder(const std::wstring& folder, bool mayBeMissing) try {
    if (mayBeMissing && !FileSystem().FolderExists(folder)) return;
    m_walkedFolders.BeginWalk();
    FileSystem().WalkFolderTree(folder, *this);
} catch (const CXException& error) {
    if (!mayBeMissing || GroupOf(TelaResultOf(error)) != TelaErrorGroup::Folder) throw;
}

// Takes the folder's own files only: each subfolder has a call of its own, even when the record
// holds it already. The walk keeps an error away from the API and raises it when it has ended.
void CKFileSystemTransfer::OnFolderContentReceived(const CXFSFolderContent& folder) try {
    if (m_run.IsAborted()) return CancelFileSystemCall();
    if (!m_walkedFolders.Claim(folder.name)) return;
    for (const CKItem& item : CKFileSystemUtils::GetFilesFromFolder(folder, m_factory)) {
        if (IsAccepted(item)) m_result.Add(item);
    }
} catch (...) {
    LogSwallowed();
    RethrowTraced();
}

// Completes and reports the items of the result from `index` on.
void CKFileSystemTransfer::UpdateImageAudioVideoMetaData(long& index) try {
    for (; !m_run.IsAborted() && index < m_result.Count(); ++index) {
        const CKItem item = m_result.At(index);
        AddMetaData(item);
        ReportItem(item, TransferItemStatus::Done);
    }
} catch (...) {
    RethrowTraced();
}

// The kind that the phone reports chooses the properties, not the item's type.
void CKFileSystemTransfer::AddMetaData(const CKItem& item) {
    const std::wstring phonePath = item.Text(prop::StoragePath);
    if (phonePath.empty() || !IsMediaType(item.Text(prop::ItemType))) return;

    const FSMetaData metaData = FileSystem().GetImageAudioVideoMetaData(phonePath);
    if (const auto* image = std::get_if<CXFSImageMetaData>(&metaData)) WriteMetadata(item, *image);
    if (const auto* audio = std::get_if<CXFSAudioMetaData>(&metaData)) WriteMetadata(item, *audio);
}

// Here, unlike anywhere else, the case of a type matters.
bool CKFileSystemTransfer::IsAccepted(const CKItem& item) const {
    const std::wstring type = item.Text(prop::ItemType);
    return std::ranges::any_of(m_acceptedTypes, [&](const std::wstring& accepted) {
        return accepted == type || (accepted == kAnyItemType && !type.empty());
    });
}
