#include "connectivity/XTELAFileSystem.h"

#include <exception>
#include <utility>

#include "connectivity/XFSFolderWalk.h"
#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XCatchChain.h"
#include "utility/XLock.h"
#include "utility/XScopeExit.h"

namespace {

// The API's callback carries no context, so the process runs one walk at a time.
CXMutexLock g_FolderContentLock;
CXFSFolderWalk* g_runningWalk = nullptr;

// The error in flight with an entry for the caller, or as it is when there is no memory to add one.
std::exception_ptr CaptureTracedOrAsItIs(Here where = {}) noexcept {
    try {
        RethrowTraced(where);
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

CXFSFolderContent CXTELAFileSystem::GetFolderContent(std::wstring_view folder, bool includeSubtree,
                                                     CXGetFolderContentNotify* listener) try {
    CXFSFolderContent tree;
    WalkFolder(folder, includeSubtree, listener, &tree);
    return tree;
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::WalkFolderTree(std::wstring_view folder,
                                      CXGetFolderContentNotify& listener) try {
    WalkFolder(folder, /*includeSubtree=*/true, &listener, nullptr);
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::WalkFolder(std::wstring_view folder, bool includeSubtree,
                                  CXGetFolderContentNotify* listener, CXFSFolderContent* tree) {
    const std::wstring path = GetT70Path(folder);
    TELA_FOLDER_CONTENT content{.size = sizeof content};
    CXFSFolderWalk walk(content, listener);

    const CXLockHolder holder(g_FolderContentLock);
    CXFSFolderWalk* const previousWalk = std::exchange(g_runningWalk, &walk);
    const ScopeExit leave([&] { g_runningWalk = previousWalk; });

    const CTelaModulePin pin(TelaFamily::VOLAPI);
    const ScopeExit release([&] { TELAFreeFolderContentStructure(&content); });
    const TelaResult result = TELAGetFolderInfo(
        m_handle, includeSubtree ? kTelaListTree : kTelaListFolder, 0, path.c_str(), &content,
        includeSubtree ? TELAGetFolderInfoCallback : nullptr);
    walk.RaiseHeldError();
    CheckTela(result);
    if (tree) *tree = walk.TakeResult();
}

TelaResult __stdcall CXTELAFileSystem::TELAGetFolderInfoCallback(DWORD) {
    try {
        if (g_runningWalk) g_runningWalk->ReportNextFolder();
    } catch (...) {
        g_runningWalk->HoldError(CaptureTracedOrAsItIs());
    }
    return kTelaOk;
}
