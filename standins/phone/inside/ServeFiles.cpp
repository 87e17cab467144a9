// The file system, but for copying and walking.

#include <algorithm>

#include "standins/phone/inside/Lock.h"
#include "standins/phone/inside/Visit.h"

namespace phone {

FoundFolder FindFolder(const FileSystem& fileSystem, const wchar_t* path) {
    const std::wstring_view text = TextOf(path);
    if (StartsWithDrive(text)) return {.failure = kTelaFolderNameInvalid};
    Folder& start = text.starts_with(L"\\\\") ? fileSystem.device->Top() : *fileSystem.current;
    Folder* folder = start.Find(text);
    return {folder, folder ? kTelaOk : kTelaFolderNotFound};
}

TELA_FILE_INFO DescribeFile(Loan& loan, std::wstring_view name, const File& file) {
    return {.name = loan.Copy(name),
            .attributes = FILE_ATTRIBUTE_NORMAL,
            .modified = file.modified,
            .byteSize = file.bytes.Size(),
            .contentType = loan.CopyOrNull(file.contentType)};
}

Visit::FoundFile Visit::FindFile(TelaHandle fileSystem, const wchar_t* name,
                                 const wchar_t* folder) const {
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return {.failure = failure};
    const FoundFolder found = FindFolder(*session, folder);
    if (!found.folder) return {.failure = found.failure};
    const auto entry = found.folder->files.find(TextOf(name));
    if (entry == found.folder->files.end()) return {.failure = kTelaFileNotFound};
    return {session->device.get(), found.folder, &entry->first, &entry->second.file};
}

TelaResult Visit::TELAOpenFS(const wchar_t* serialNumber, TelaMedium* medium,
                             TelaHandle* fileSystem, DWORD* openResult) {
    const auto [device, failure] = Connect(serialNumber, *medium);
    if (failure) return failure;
    Open<FileSystem>(device, fileSystem)->current = &device->Top();
    *openResult = 0;
    return kTelaOk;
}

TelaResult Visit::TELACloseFS(TelaHandle fileSystem) {
    return Close(Find<FileSystem>(fileSystem));
}

TelaResult Visit::TELARegisterFSNotifyIF(TelaHandle fileSystem, DWORD action,
                                         IVOLAPINotify* listener) {
    const auto session = Find<FileSystem>(fileSystem);
    if (!session) return kTelaInvalidHandle;
    if (!IsListenerChangeValid(action, listener, session->listener)) return kTelaInvalidParameter;
    session->listener = action == words::kRegister ? listener : nullptr;
    return kTelaOk;
}

TelaResult Visit::TELACancel(TelaHandle fileSystem) {
    const auto session = Find<FileSystem>(fileSystem);
    if (!session) return kTelaInvalidHandle;
    const bool waits = session->device->Described().cancelWaitsForCopy;
    TelaResult result = kTelaNothingRunning;
    std::vector<size_t> awaited;
    for (Visit* other : Others()) {
        const bool isCopy = other->m_function == Function::TELACopyFile;
        const bool isLong = isCopy || other->m_function == Function::TELAGetFolderInfo;
        if (!isLong || other->m_arguments[0] != fileSystem) continue;
        other->m_cancelled = true;
        result = kTelaOk;
        const DWORD thread = GetCurrentThreadId();
        const bool isInside = other->m_thread == thread || other->m_listenerThread == thread;
        if (waits && isCopy && !isInside) awaited.push_back(other->m_number);
    }
    if (awaited.empty()) return result;
    if (!WaitUntil([&] { return std::ranges::none_of(awaited, IsUnderWay); })) {
        Complain("the copy that it ended did not return");
    }
    return kTelaCancelled;
}

TelaResult Visit::TELASetCurrentFolder(TelaHandle fileSystem, const wchar_t* folder) {
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return failure;
    const FoundFolder found = FindFolder(*session, folder);
    if (found.folder) session->current = found.folder;
    return found.failure;
}

TelaResult Visit::TELAGetCurrentFolder(TelaHandle fileSystem, const wchar_t** folder) {
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return failure;
    *folder = TELAAllocString(session->current->DevicePath().c_str());
    return kTelaOk;
}

TelaResult Visit::TELACreateFolder(TelaHandle fileSystem, const wchar_t* name,
                                   const wchar_t* parent) {
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return failure;
    const FoundFolder found = FindFolder(*session, parent);
    if (!found.folder) return found.failure;
    Folder& folder = *found.folder;

    const std::wstring_view text = TextOf(name);
    if (text.empty() || text == L"." || text == L".." ||
        text.find_first_of(L"\\/:*?\"<>|") != std::wstring_view::npos) {
        return kTelaFolderNameInvalid;
    }
    if (folder.Find(text) || folder.FindFile(text)) return kTelaFolderExists;
    if (folder.RefusesNewFolders() || !session->device->StorageOf(folder)) return kTelaFolderDenied;
    folder.Build(text);
    return kTelaOk;
}

TelaResult Visit::TELADeleteFile(TelaHandle fileSystem, const wchar_t* name,
                                 const wchar_t* folder) {
    const FoundFile found = FindFile(fileSystem, name, folder);
    if (found.file) found.device->RemoveFile(*found.folder, TextOf(name));
    return found.failure;
}

TelaResult Visit::TELAGetFileInfo(TelaHandle fileSystem, const wchar_t* name, TELA_FILE_INFO* info,
                                  const wchar_t* folder) {
    const FoundFile found = FindFile(fileSystem, name, folder);
    if (!found.file) return found.failure;
    const auto loan = std::make_shared<Loan>();
    *info = DescribeFile(*loan, *found.name, *found.file);
    Lend(Lent::FileInfo, info->name, info, loan);
    return kTelaOk;
}

TelaResult Visit::TELAFreeFileInfoStructure(TELA_FILE_INFO* info) {
    // One that the caller has built for TELAReadFile owns only its content type.
    if (!info->name && TheBooks().IsLent(Lent::Text, ToWord(info->contentType))) {
        return TELAFreeString(info->contentType);
    }
    return TakeBack(Lent::FileInfo, info->name ? info->name : info->contentType, info);
}

TelaResult Visit::TELAGetFileMetadata(TelaHandle fileSystem, const wchar_t* name, DWORD options,
                                      ContentKind* kind, void** data, const wchar_t* folder) {
    CheckWord(options, {words::kMetadataWithPicture});
    const FoundFile found = FindFile(fileSystem, name, folder);
    if (!found.file) return found.failure;
    const auto loan = std::make_shared<Loan>();
    *kind = KindOf(found.file->metadata);
    *data = loan->Describe(found.file->metadata, Layout::FileSystem);
    if (*data) Lend(Lent::FileMetadata, *data, data, loan);
    return kTelaOk;
}

TelaResult Visit::TELAFreeFileMetadataStructure(ContentKind, void** data) {
    return TakeBack(Lent::FileMetadata, *data, data);
}

// The capability document is the only thing that is read this way.
TelaResult Visit::TELAReadFile(TelaHandle fileSystem, TELA_FILE_INFO* info, BYTE** data,
                               DWORD reserved1, DWORD reserved2) {
    CheckWord(reserved1, {0});
    CheckWord(reserved2, {0});
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return failure;
    if (TextOf(info->contentType) != L"x-obex/capability") return kTelaInvalidParameter;

    const std::string document = session->device->CapabilityDocument();
    const auto loan = std::make_shared<Loan>();
    *data = loan->New<BYTE>(document.size());
    std::ranges::copy(document, *data);
    info->byteSize = document.size();
    Lend(Lent::FileData, *data, data, loan);
    return kTelaOk;
}

TelaResult Visit::TELAFreeFileDataMemory(BYTE* data) {
    return TakeBack(Lent::FileData, data, nullptr);
}

}  // namespace phone
