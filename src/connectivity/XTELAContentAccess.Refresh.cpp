// Reading the phone's items: all of them, or those that its change log names.

#include "connectivity/XTELAContentAccess.h"

#include <algorithm>
#include <map>

#include "connectivity/XCAChangeLog.h"
#include "connectivity/XCAScopedItem.h"
#include "connectivity/XTelaError.h"
#include "utility/XCatchChain.h"
#include "utility/XGUID.h"
#include "utility/XScopeExit.h"

namespace {

constexpr SXError kChangedItemsFailed{1, L"Failed in GetChangedItemsindevice method"};

bool IsItemChange(const MED_CHANGE_LOG_ITEM& entry) {
    return entry.item != GUID{} && entry.folder != GUID{} && entry.entryKind == kTelaChangeOfItem &&
           entry.changeCode >= kTelaChangeFirst && entry.changeCode <= kTelaChangeLast;
}

// Only a failure of the file group says that the item is gone or can never be read, and then the
// item or its change is dropped, so that it cannot hold every later refresh up. Two of the group
// pass: the file is held by another application, or the PC refused. They, and any failure of the
// connection, of the PC or of the API, say nothing about the item, so its change must stay in the
// log.
bool MeansItemUnreadable(TelaResult result) {
    return GroupOf(result) == TelaErrorGroup::File && result != kTelaFileReserved &&
           result != kTelaPcFileDenied;
}

}  // namespace

bool CXTELAContentAccess::GetMetaData(CXCAFileInfoList& records, std::int64_t& position) try {
    records.clear();

    std::int64_t reached = position;
    if (position == 0) {
        // Taken first, so that a change made during the listing shows in the next read.
        UpdateLastRefreshedTime(reached);
        GetAllItemsInDevice(records);
    } else {
        // A phone that has no log of the position any more asks for a full read, also by failing.
        const ScopeExit startAgain([&] {
            if (reached == 0) position = 0;
        });
        GetChangedItemsInDevice(records, reached);
    }
    const bool whole = !m_cancelled;
    if (whole) position = reached;
    return whole;
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::UpdateLastRefreshedTime(std::int64_t& position) const try {
    position = 0;
    ReadChangeLog(
        m_handle, position, [](const MED_CHANGE_LOG_ITEM&) {}, m_cancelled);
} catch (const CXException& error) {
    if (GroupOf(TelaResultOf(error)) == TelaErrorGroup::Connection) RethrowTraced();
    LogSwallowed();  // A phone without a change log is read in full every time.
}

void CXTELAContentAccess::GetAllItemsInDevice(CXCAFileInfoList& records, Here where) const {
    const auto append = [&](const CXCAFolderInfo& folder, const CXCAItemID& id) {
        const MED_ITEM_ID apiID = id.ToApi();
        CXCAScopedItem item(m_handle);
        const TelaResult result = item.Read(m_operation, apiID, ItemReadOptions::WithMetaData);
        if (MeansItemUnreadable(result)) return;  // gone since it was listed, or never readable
        CheckTela(result, where);
        records.emplace_back(&item.Get(), folder, &apiID);
    };
    ForEachItemID(append, [this] { return !m_cancelled; });
}

void CXTELAContentAccess::GetChangedItemsInDevice(CXCAFileInfoList& records,
                                                  std::int64_t& position) const try {
    std::map<GUID, MED_CHANGE_LOG_ITEM, CompareGUIDLess> lastChanges;
    const auto note = [&](const MED_CHANGE_LOG_ITEM& entry) {
        if (IsItemChange(entry)) lastChanges[entry.item] = entry;
    };
    ReadChangeLog(m_handle, position, note, m_cancelled);

    // Listed after the log, so that no entry can name a folder that is newer than the list.
    const std::vector<CXCAFolderInfo> folders = GetFolderInfo();
    for (const auto& [item, change] : lastChanges) {
        if (m_cancelled) return;
        const auto folder =
            std::ranges::find(folders, change.folder, &CXCAFolderInfo::folderValues);
        if (folder != folders.end()) AppendChangedItem(records, change, *folder);
    }
} catch (...) {
    throw CaptureTraced().AddError(kChangedItemsFailed).AddError(XErrorCode::Stacktrace);
}

void CXTELAContentAccess::AppendChangedItem(CXCAFileInfoList& records,
                                            const MED_CHANGE_LOG_ITEM& change,
                                            const CXCAFolderInfo& folder, Here where) const {
    const MED_ITEM_ID id{.size = sizeof id,
                         .folderID = folder.folderID,
                         .byteCount = sizeof change.item,
                         .bytes = reinterpret_cast<const BYTE*>(&change.item)};
    CXCAScopedItem item(m_handle);
    if (change.changeCode != kTelaChangeRemoved) {
        const TelaResult result = item.Read(m_operation, id, ItemReadOptions::WithMetaData);
        if (MeansItemUnreadable(result)) return;
        CheckTela(result, where);
    }
    records.emplace_back(&item.Get(), folder, &id).changeType = change.changeCode;
}
