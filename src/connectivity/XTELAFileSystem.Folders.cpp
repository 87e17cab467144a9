#include "connectivity/XTELAFileSystem.h"

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XScopeExit.h"
#include "utility/XString.h"
#include "utility/XText.h"

std::wstring CXTELAFileSystem::GetT70Path(std::wstring_view path) try {
    if (path.starts_with(kDeviceRoot)) return std::wstring(path);
    std::wstring devicePath(HasDrive(path) ? kDeviceRoot : L"");
    devicePath += path;
    if (devicePath.ends_with(L'\\')) devicePath.pop_back();
    return devicePath;
} catch (...) {
    RethrowTraced();
}

std::wstring CXTELAFileSystem::GetRootedT70Path(std::wstring_view path) try {
    return GetT70Path(Rooted(path));
} catch (...) {
    RethrowTraced();
}

std::wstring CXTELAFileSystem::Rooted(std::wstring_view path) {
    return IsRooted(path) ? std::wstring(path) : std::wstring(kDeviceRoot).append(path);
}

bool CXTELAFileSystem::IsRooted(std::wstring_view path) {
    return path.starts_with(kDeviceRoot) || path.find(L':') != std::wstring_view::npos;
}

void CXTELAFileSystem::SetCurrentFolder(std::wstring_view folder) try {
    CheckTela(TELASetCurrentFolder(m_handle, GetT70Path(folder).c_str()));
} catch (...) {
    throw CaptureTraced().AddParameter(L"Path", folder);
}

std::wstring CXTELAFileSystem::GetCurrentFolder() try {
    // One family hands the text out, and the other takes it back.
    const CTelaModulePin pin(TelaFamily::VOLAPI);
    const CTelaModulePin commonPin(TelaFamily::GLUEAPI);
    const wchar_t* folder = nullptr;
    CheckTela(TELAGetCurrentFolder(m_handle, &folder));
    const ScopeExit release([&] { TELAFreeString(folder); });
    return std::wstring(TextOrEmpty(folder));
} catch (...) {
    RethrowTraced();
}

bool CXTELAFileSystem::FolderExists(std::wstring_view folder) try {
    const std::wstring currentFolder = GetCurrentFolder();
    SetCurrentFolder(folder);
    SetCurrentFolder(currentFolder);
    return true;
} catch (const CXException& error) {
    if (HasTelaResult(error, kTelaFolderNotFound)) return false;
    RethrowTraced();
} catch (...) {
    RethrowTraced();
}

void CXTELAFileSystem::CreateFolder(const std::wstring& name, std::wstring_view parent) try {
    CheckTela(TELACreateFolder(m_handle, name.c_str(), GetT70Path(parent).c_str()));
} catch (...) {
    throw CaptureTraced().AddParameter(L"TargetPath", parent).AddParameter(L"FolderName", name);
}

void CXTELAFileSystem::BuildDirectory(const std::wstring& path) try {
    if (FolderExists(path)) return;
    std::vector<std::wstring> pieces = CXStringHelper::TokenizeString(path, L"\\");
    if (pieces.size() < 2) return;  // A memory cannot be created.

    const std::wstring name = std::move(pieces.back());
    pieces.pop_back();
    const std::wstring parent = CXStringHelper::UnTokenizeString(pieces, L"\\");
    BuildDirectory(parent);
    CreateFolder(name, Rooted(parent));
} catch (...) {
    RethrowTraced();
}
