// Copies between the phone and the PC. Both copy modes replace an existing file.

#include <algorithm>
#include <thread>

#include "standins/phone/inside/Lock.h"
#include "standins/phone/inside/PcFile.h"
#include "standins/phone/inside/Rules.h"
#include "standins/phone/inside/Visit.h"

namespace phone {

class Visit::Copy {
public:
    Copy(Visit& visit, const FileSystem& session, std::wstring_view name)
        : m_visit(visit),
          m_session(session),
          m_device(*session.device),
          m_name(name),
          m_blockSize(m_device.Described().blockSize) {}

    TelaResult FromPhone(const wchar_t* phoneFolder, const std::wstring& pcTarget) {
        const FoundFile found = m_visit.FindFile(m_session.handle, m_name.c_str(), phoneFolder);
        if (!found.file) return found.failure;
        // The phone's own may be removed while this runs.
        const File file = *found.file;

        PcFile target;
        if (const TelaResult failure = target.Create(pcTarget, m_name)) return failure;
        const TelaResult result = MoveBlocks(file.bytes.Size(), [&](DWORD offset) {
            const std::string_view block = file.bytes.Piece(offset, m_blockSize);
            return target.Write(block) ? block.size() : 0;
        });
        if (result == kTelaOk) {
            target.Finish(file.modified);
        } else if (m_device.Described().leavesPartOnPc) {
            target.Abandon();
        }
        return result;
    }

    TelaResult ToPhone(std::wstring_view pcFolder, const wchar_t* phoneFolder) {
        const FoundFolder found = FindFolder(m_session, phoneFolder);
        if (!found.folder) return found.failure;
        PcFile source;
        if (const TelaResult failure = source.Open(pcFolder, m_name)) return failure;
        const DWORD size = source.Size();
        if (const TelaResult failure = CheckRoom(*found.folder, size)) return failure;

        const bool keeps = m_device.Described().keepsSentBytes;
        std::string bytes = Zeros(keeps ? size : std::min(size, m_blockSize));
        DWORD moved = 0;
        const TelaResult result = MoveBlocks(size, [&](DWORD offset) {
            const std::span block(&bytes[keeps ? offset : 0], std::min(m_blockSize, size - offset));
            if (!source.Read(block)) return size_t{0};
            moved = offset + block.size();
            return block.size();
        });
        if (result != kTelaOk && !m_device.Described().keepsPartOfFailedCopy) return result;
        const bool whole = result == kTelaOk;
        bytes.resize(keeps ? moved : 0);
        m_device.PutFile(*found.folder, m_name,
                         {.bytes = keeps ? Bytes(std::move(bytes)) : Bytes::Generated(moved),
                          .modified = whole ? source.Modified() : Now()});
        return result;
    }

    TelaResult WithinPhone(const wchar_t* sourceFolder, const wchar_t* targetFolder) {
        const FoundFile source = m_visit.FindFile(m_session.handle, m_name.c_str(), sourceFolder);
        if (!source.file) return source.failure;
        const FoundFolder target = FindFolder(m_session, targetFolder);
        if (!target.folder) return target.failure;
        const TelaResult result = CheckRoom(*target.folder, source.file->bytes.Size());
        if (result == kTelaOk) m_device.PutFile(*target.folder, m_name, *source.file);
        return result;
    }

private:
    static FILETIME Now() {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        return now;
    }

    // Takes long for a large file.
    static std::string Zeros(DWORD size) {
        const Unlocked unlocked;
        return std::string(size, '\0');
    }

    TelaResult CheckRoom(Folder& folder, DWORD size) const {
        const Storage* storage = m_device.StorageOf(folder);
        if (!storage) return kTelaFolderDenied;
        const StoredFile* replaced = folder.FindFile(m_name);
        const DWORD regained = replaced ? replaced->file.bytes.Size() : 0;
        return size > m_device.FreeMemory(*storage) + regained ? kTelaDeviceMemoryFull : kTelaOk;
    }

    // The action moves the block at an offset and returns its size, or 0 when it cannot.
    TelaResult MoveBlocks(DWORD total, const std::function<size_t(DWORD offset)>& move) const {
        if (const TelaResult stop = m_visit.Interruption(m_session)) return stop;
        for (DWORD done = 0; done < total;) {
            const size_t moved = move(done);
            if (moved == 0) return kTelaPcFileDenied;
            done += moved;
            CountBytesCopied(moved);
            ReportProgress(done, total);
            const TelaResult stop = m_visit.Pass(Function::BlockCopied, m_session);
            // A cancel that waits for the copy lets the listener hear where it ended.
            if (stop == kTelaCancelled && m_device.Described().cancelWaitsForCopy) {
                ReportProgress(done, total);
            }
            if (stop) return stop;
        }
        return kTelaOk;
    }

    void ReportProgress(DWORD done, DWORD total) const {
        IVOLAPINotify* listener = m_session.listener;
        if (!listener) return;
        const bool onOwnThread = m_device.Described().reportsProgressOnOwnThread;
        // A cancel from inside the listener cannot wait for this copy.
        const auto noteListenerThread = [this](DWORD thread) {
            const Locked lock;
            m_visit.m_listenerThread = thread;
        };
        const auto report = [&] {
            noteListenerThread(GetCurrentThreadId());
            listener->OnFSOperationState(words::kStateCopying, 0, done, total);
            noteListenerThread(0);
        };

        const Unlocked unlocked;
        if (onOwnThread) {
            std::thread(report).join();
        } else {
            report();
        }
    }

    Visit& m_visit;
    const FileSystem& m_session;
    Device& m_device;
    std::wstring m_name;
    DWORD m_blockSize;
};

TelaResult Visit::TELACopyFile(TelaHandle fileSystem, DWORD options, const wchar_t* name,
                               const wchar_t* sourceFolder, const wchar_t* targetFolder) {
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return failure;
    if (m_cancelled) return kTelaCancelled;

    Copy copy(*this, *session, TextOf(name));
    switch (options & ~(words::kCopyNewer | words::kCopyAlways)) {
        case words::kCopyFromPhone:
            return copy.FromPhone(sourceFolder, std::wstring(TextOf(targetFolder)));
        case words::kCopyToPhone:
            return copy.ToPhone(TextOf(sourceFolder), targetFolder);
        case words::kCopyWithinPhone:
            return copy.WithinPhone(sourceFolder, targetFolder);
        default:
            return kTelaInvalidParameter;
    }
}

}  // namespace phone
