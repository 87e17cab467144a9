#include "kfilesystemtransfer/KFileSystemUtils.h"

#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XTimer.h"

namespace {

constexpr DWORD kCopyFromDeviceOptions = kTelaCopyFromPhone | kTelaCopyAlways;

constexpr DWORD CopyToDeviceOptions(bool onlyNewer) {
    return kTelaCopyToPhone | (onlyNewer ? kTelaCopyNewer : kTelaCopyAlways);
}

// In days: 86.4 seconds. A PC file counts as newer only beyond this.
constexpr double kFileTimeTolerance = 0.001;

// Registers the sink for the length of the work. A failure to take it away again is raised, even in
// place of the work's own error, so this cannot be left to a destructor.
template <class Work>
void WhileListening(CXTELAFileSystem& fileSystem, IVOLAPINotify* sink, Work work) {
    try {
        if (sink) fileSystem.StartListening(sink);
        work();
    } catch (...) {
        fileSystem.StopListening();
        throw;
    }
    fileSystem.StopListening();
}

// None when the file is missing or cannot be read. The copy then meets the same fault, and fails
// with the API's own code, as it does without the only-newer flag.
std::optional<DATE> PcFileTime(const std::wstring& pcPath) {
    try {
        CXLocalFileInfo pcFile;
        CXFileUtilities::GetFileInfo(pcPath, pcFile, /*timesAndSizeOnly=*/true);
        return pcFile.LastWriteTime;
    } catch (const CXException&) {
        return std::nullopt;
    }
}

bool IsAlreadyOnPhone(CXTELAFileSystem& fileSystem, const std::wstring& pcPath,
                      const std::wstring& name, const std::wstring& phoneFolder) {
    const std::optional<DATE> pcTime = PcFileTime(pcPath);
    if (!pcTime) return false;
    const std::optional<DATE> phoneTime = fileSystem.CheckFileTime(name, phoneFolder);
    return phoneTime && *pcTime - *phoneTime <= kFileTimeTolerance;
}

}  // namespace

std::wstring CKFileSystemUtils::CopyFileFromPhone(CXTelaCore& core, const std::wstring& phonePath,
                                                  const std::wstring& serialNumber,
                                                  const std::wstring& pcTarget,
                                                  IVOLAPINotify* sink) try {
    const std::wstring phoneFolder = CXFileUtilities::GetPathFromFilename(phonePath);
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(phonePath);
    CXTELAFileSystem& fileSystem = core.GetFileSystem(serialNumber, kTelaAnyMedium);
    WhileListening(fileSystem, sink, [&] {
        const CXTimer timer(L"CopyFileFromPhone");
        fileSystem.CopyFileW(kCopyFromDeviceOptions, name, phoneFolder, pcTarget);
    });
    if (!CXFileUtilities::IsDirectory(pcTarget)) return pcTarget;
    return CXFileUtilities::ConcatPathname(pcTarget, name);
} catch (...) {
    RethrowTraced();
}

bool CKFileSystemUtils::CopyFileToPhone(CXTelaCore& core, const std::wstring& pcPath,
                                        const std::wstring& serialNumber,
                                        const std::wstring& phoneFolder, bool onlyNewer,
                                        IVOLAPINotify* sink) try {
    const std::wstring pcFolder = CXFileUtilities::GetPathFromFilename(pcPath);
    const std::wstring name = CXFileUtilities::GetFilenameFromPath(pcPath);
    CXTELAFileSystem& fileSystem = core.GetFileSystem(serialNumber, kTelaAnyMedium);
    bool copied = false;
    WhileListening(fileSystem, sink, [&] {
        if (onlyNewer && IsAlreadyOnPhone(fileSystem, pcPath, name, phoneFolder)) return;
        fileSystem.CopyFileW(CopyToDeviceOptions(onlyNewer), name, pcFolder, phoneFolder);
        copied = true;
    });
    return copied;
} catch (...) {
    RethrowTraced();
}

void CKFileSystemUtils::CopyFileToPhone(CXTelaCore& core, const std::wstring& pcPath,
                                        const std::wstring& serialNumber,
                                        const std::wstring& phoneFolder, IVOLAPINotify* sink) try {
    core.GetFileSystem(serialNumber, kTelaAnyMedium).BuildDirectory(phoneFolder);
    CopyFileToPhone(core, pcPath, serialNumber, phoneFolder, /*onlyNewer=*/false, sink);
} catch (...) {
    RethrowTraced();
}
