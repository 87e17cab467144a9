// The connection, and the lists of folders and item IDs.

#include "connectivity/XTELAContentAccess.h"

#include <utility>

#include "connectivity/XTelaArray.h"
#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XBstr.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"

namespace {

constexpr LONG kApiVersion = 0x26;

}  // namespace

CXTELAContentAccess::~CXTELAContentAccess() {
    try {
        Clear();
    } catch (...) {
        LogSwallowedText();
    }
}

void CXTELAContentAccess::Init(const std::wstring& serialNumber, TelaMedium medium) try {
    if (IsOpen()) {
        if (serialNumber == m_serialNumber) return;
        Clear();
    }
    // Taken first, so that forgetting a handle of an earlier load does not end the module.
    CXTelaFamilyReference family(TelaFamily::MEDAPI, kApiVersion);
    if (m_handle.IsHeld()) Clear();

    m_family = std::move(family);
    ScopeExit rollBack([this] { Close(); });
    m_serialNumber = serialNumber;
    m_medium = medium;

    const CTelaModulePin pin(TelaFamily::MEDAPI);
    CheckPinned(pin);
    TelaHandle access = 0;
    CheckTela(MEDOpen(MakeBstr(serialNumber).get(), &m_medium, kTelaOpenContent, &access));
    m_handle.Set(access, pin);

    TelaHandle operation = 0;
    CheckTela(MEDBeginOperation(m_handle, kTelaNoOptions, &operation));
    m_operation.Set(operation, pin);
    rollBack.Dismiss();
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::Clear() try {
    const ScopeExit close([this] { Close(); });
    StopListening();
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::Close() {
    if (const TelaHandle operation = m_operation.Take()) MEDEndOperation(operation);
    if (const TelaHandle access = m_handle.Take()) MEDClose(access);
    m_family.Reset();
    m_cancelled = false;
}

void CXTELAContentAccess::StopListening() try {
    void* listener = std::exchange(m_listener, nullptr);
    if (listener && IsOpen()) CheckTela(MEDRegisterNotifyIF(m_handle, kTelaUnregister, listener));
} catch (...) {
    RethrowTraced();
}

std::vector<CXCAFolderInfo> CXTELAContentAccess::GetFolderInfo() const try {
    const CTelaModulePin pin(TelaFamily::MEDAPI);
    MED_FOLDER root{.size = sizeof root};
    const ScopeExit release([&] { MEDFreeFolderInfoStructure(&root); });
    CheckTela(MEDGetFolderInfo2(m_handle, kTelaListContent, &root));
    return RecordsOf<CXCAFolderInfo>(root.subfolders, root.subfolderCount);
} catch (...) {
    RethrowTraced();
}

CXCAIDInfo CXTELAContentAccess::GetIDInfo(DWORD folderID) const try {
    const CTelaModulePin pin(TelaFamily::MEDAPI);
    MED_ID_LIST list{.size = sizeof list};
    const ScopeExit release([&] { MEDFreeIdListStructure(&list); });
    CheckTela(MEDGetIDList(m_handle, folderID, kTelaListContent, &list));
    return CXCAIDInfo(&list);
} catch (...) {
    RethrowTraced();
}

void CXTELAContentAccess::ForEachItemID(
    const std::function<void(const CXCAFolderInfo&, const CXCAItemID&)>& visit,
    const KeepGoing& keepGoing) const {
    for (const CXCAFolderInfo& folder : GetFolderInfo()) {
        if (!keepGoing()) return;
        const CXCAIDInfo contents = GetIDInfo(folder.folderID);
        for (const CXCAItemID& id : contents.ids) {
            if (!keepGoing()) return;
            visit(folder, id);
        }
    }
}
