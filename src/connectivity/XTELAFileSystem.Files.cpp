#include "connectivity/XTELAFileSystem.h"

#include "connectivity/XPhoneTime.h"
#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XCatchChain.h"
#include "utility/XScopeExit.h"

void CXTELAFileSystem::CopyFileW(DWORD options, const std::wstring& name,
                                 std::wstring_view sourceFolder,
                                 std::wstring_view targetFolder) try {
    const auto apiForm = [&](std::wstring_view folder, DWORD onPhone) {
        return (options & (onPhone | kTelaCopyWithinPhone)) ? GetT70Path(folder)
                                                            : std::wstring(folder);
    };
    const std::wstring source = apiForm(sourceFolder, kTelaCopyFromPhone);
    const std::wstring target = apiForm(targetFolder, kTelaCopyToPhone);
    CheckTela(TELACopyFile(m_handle, options, name.c_str(), source.c_str(), target.c_str()));
} catch (...) {
    throw CaptureTraced()
        .AddParameter(L"File", name)
        .AddParameter(L"SourcePath", sourceFolder)
        .AddParameter(L"TargetPath", targetFolder);
}

void CXTELAFileSystem::DeleteFileW(const std::wstring& name, std::wstring_view folder) try {
    CheckTela(TELADeleteFile(m_handle, name.c_str(), GetT70Path(folder).c_str()));
} catch (...) {
    throw CaptureTraced().AddParameter(L"TargetPath", folder);
}

std::optional<DATE> CXTELAFileSystem::CheckFileTime(const std::wstring& name,
                                                    std::wstring_view folder) try {
    return FindFile(name, folder).modified;
} catch (...) {
    RethrowTraced();
}

CXTELAFileSystem::SPhoneFile CXTELAFileSystem::FindFile(const std::wstring& name,
                                                        std::wstring_view folder) try {
    const CTelaModulePin pin(TelaFamily::VOLAPI);
    TELA_FILE_INFO info{};
    const TelaResult result =
        TELAGetFileInfo(m_handle, name.c_str(), &info, GetT70Path(folder).c_str());
    if (result == kTelaFileNotFound || result == kTelaFolderInvalid ||
        result == kTelaFolderNotFound) {
        return {};
    }
    CheckTela(result);
    const ScopeExit release([&] { TELAFreeFileInfoStructure(&info); });

    std::optional<DATE> modified = ConvertedPhoneTime(info.modified);
    if (modified == 0.0) modified.reset();
    return {.found = true, .modified = modified, .byteSize = info.byteSize};
} catch (...) {
    RethrowTraced();
}
