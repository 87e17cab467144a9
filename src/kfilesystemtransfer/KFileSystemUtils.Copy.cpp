#include "kfilesystemtransfer/KFileSystemUtils.h"

#include "connectivity/XTelaError.h"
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

// What only-newer finds before its copy: no file, one that the copy replaces, or one as new as the
// PC's, which stays.
enum class EPhoneCopy { Absent, Older, Current };

// Absent only when the phone says that it has no such file. A PC file that cannot be read leaves
// the phone unasked, and the copy goes ahead, to fail by itself.
EPhoneCopy FindPhoneCopy(CXTELAFileSystem& fileSystem, const std::wstring& pcPath,
                         const std::wstring& name, const std::wstring& phoneFolder) {
    const std::optional<DATE> pcTime = PcFileTime(pcPath);
    if (!pcTime) return EPhoneCopy::Older;
    const CXTELAFileSystem::SPhoneFile phone = fileSystem.FindFile(name, phoneFolder);
    if (!phone.found) return EPhoneCopy::Absent;
    const bool current = phone.modified && *pcTime - *phone.modified <= kFileTimeTolerance;
    return current ? EPhoneCopy::Current : EPhoneCopy::Older;
}

// Some phones keep the part of a failed copy, which the next only-newer Send would take for a
// newer file than the PC's. The copy's own error stays the one raised.
void RemovePartOfFailedCopy(CXTELAFileSystem& fileSystem, const std::wstring& name,
                            const std::wstring& phoneFolder) {
    try {
        fileSystem.DeleteFileW(name, phoneFolder);
    } catch (const CXException& error) {
        if (!HasTelaResult(error, kTelaFileNotFound)) LogSwallowed();
    } catch (...) {
        LogSwallowed();
    }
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

bool CKFileSystemUtils::IsEmptyOnPhone(CXTelaCore& core, const std::wstring& phonePath,
                                       const std::wstring& serialNumber) try {
    const CXTELAFileSystem::SPhoneFile file =
        core.GetFileSystem(serialNumber, kTelaAnyMedium)
            .FindFile(CXFileUtilities::GetFilenameFromPath(phonePath),
                      CXFileUtilities::GetPathFromFilename(phonePath));
    return file.found && file.byteSize == 0;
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
        const EPhoneCopy found =
            onlyNewer ? FindPhoneCopy(fileSystem, pcPath, name, phoneFolder) : EPhoneCopy::Older;
        if (found == EPhoneCopy::Current) return;
        try {
            fileSystem.CopyFileW(CopyToDeviceOptions(onlyNewer), name, pcFolder, phoneFolder);
        } catch (...) {
            if (found == EPhoneCopy::Absent) RemovePartOfFailedCopy(fileSystem, name, phoneFolder);
            throw;
        }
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
