#include "bench/FloorTransfer.h"

#include <stdexcept>
#include <utility>

#include "standins/client/Com.h"

namespace bench {
namespace {

// The codes of the transfer's vocabulary that the floor sends.
constexpr long kSend = 1;
constexpr long kFetch = 3;
constexpr long kDelete = 4;
constexpr long kItemSent = 5;
constexpr long kItemReceived = 6;
constexpr long kItemDeleted = 7;
constexpr long kDone = 1;

constexpr wchar_t kDeviceRoot[] = LR"(\\)";
constexpr wchar_t kLongPathPrefix[] = LR"(\\?\)";

const Name kStoragePath(client::prop::StoragePath);
const Name kStorageFolderPath(client::prop::StorageFolderPath);
const Name kRemoteID(client::prop::RemoteID);
const Name kItemType(client::prop::ItemType);
const Name kURI(client::prop::URI);
const Name kSize(client::prop::Size);
const Name kThumbnailOnly(client::prop::ThumbnailOnly);
const Name kFileMissing(client::prop::FileMissing);
const Name kFromGUID({L"FromGUID", VRX_NS});
const Name kToGUID({L"ToGUID", VRX_NS});
const Name kStorages(client::config::Storages);
const Name kLocation(client::config::Location);
const Name kFreeMemory(client::config::FreeMemory);

// The storages of the simulated phone, as a transfer's configuration lists them.
constexpr const wchar_t* kStorageLocations[] = {LR"(C:\)", LR"(E:\)"};
constexpr std::int64_t kFreeBytes = 1LL << 40;

struct PhonePath {
    explicit PhonePath(const std::wstring& path)
        : folder(kDeviceRoot + path.substr(0, path.rfind(L'\\'))),
          name(path.substr(path.rfind(L'\\') + 1)) {}

    std::wstring folder;  // as the API writes it
    std::wstring name;
};

std::wstring ApiFolder(const std::wstring& hostFolder) {
    std::wstring folder = kDeviceRoot + hostFolder;
    if (folder.ends_with(L'\\')) folder.pop_back();
    return folder;
}

// As a copy from the phone learns what it made: by a directory search for its target, which tells
// whether the target is a folder to put the file in.
bool IsFolder(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((kLongPathPrefix + path).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
}

// As a folder is made sure of, which asks first whether it is there.
void BuildFolder(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW((kLongPathPrefix + folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    CreateDirectoryW(folder.c_str(), nullptr);
}

std::wstring Lowered(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

FloorTransfer::FloorTransfer(const FloorHost& host, FloorPhone& phone, std::wstring pcFolder)
    : m_host(host),
      m_phone(phone),
      m_pcFolder(std::move(pcFolder)),
      m_storages(host.NewCollection()) {
    for (const wchar_t* location : kStorageLocations) {
        const ComPtr<IKItem> storage = host.NewItem();
        const Bag bag(storage.Get());
        bag.Set(kLocation, location);
        bag.Set(kFreeMemory, kFreeBytes);
        Append(m_storages.Get(), storage.Get());
    }
}

void FloorTransfer::Fetch(IKEnum* input, IKEnum* result) {
    m_worker.Run([=, this] {
        FetchItems(input, result);
        m_host.CompletedEvent(kFetch);
    });
}

void FloorTransfer::Send(IKEnum* input) {
    m_worker.Run([=, this] {
        SendItems(input);
        m_host.CompletedEvent(kSend);
    });
}

void FloorTransfer::Delete(IKEnum* input) {
    m_worker.Run([=, this] {
        DeleteItems(input);
        m_host.CompletedEvent(kDelete);
    });
}

void FloorTransfer::FetchItems(IKEnum* input, IKEnum* result) {
    Start(kFetch, input);
    for (long index = 0; index < CountOf(input); ++index) {
        ComPtr<IKItem> item;
        client::Check(ItemAt(input, index)->Clone(client::Missing(), &item), "Clone");
        const Bag bag(item.Get());
        const PhonePath phonePath(bag.Text(kStoragePath));
        bag.Text(kItemType);

        // The product's temporary folder, and the folder of the phone's folder below it.
        BuildFolder(m_pcFolder.substr(0, m_pcFolder.rfind(L'\\')));
        BuildFolder(m_pcFolder);
        CopyListening(kTelaCopyFromPhone | kTelaCopyAlways, phonePath.name, phonePath.folder,
                      m_pcFolder);
        const std::wstring localPath =
            IsFolder(m_pcFolder) ? m_pcFolder + L'\\' + phonePath.name : m_pcFolder;
        bag.Set(kThumbnailOnly, false);
        if (GetFileAttributesW(localPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
            bag.Set(kURI, localPath.c_str());
            bag.Set(kFileMissing, false);
        }
        m_host.ItemEvent(kFetch, kItemReceived, kDone, item.Get());
        Append(result, item.Get());
        CompleteItem(item.Get(), bag);
    }
    m_phone.CloseFileSystem();
}

void FloorTransfer::SendItems(IKEnum* input) {
    Start(kSend, input);
    for (long index = 0; index < CountOf(input); ++index) {
        const ComPtr<IKItem> item = ItemAt(input, index);
        const Bag bag(item.Get());
        if (bag.Has(kFromGUID) || bag.Has(kToGUID)) continue;
        if (bag.Has(kItemType)) bag.Text(kItemType);
        const std::wstring pcPath = bag.Text(kURI);
        const std::wstring folder = bag.Text(kStorageFolderPath);

        const size_t cut = pcPath.rfind(L'\\');
        const std::wstring name = pcPath.substr(cut + 1);
        if (!FolderExists(folder))
            throw std::runtime_error("The floor sends to folders that exist.");
        CopyListening(kTelaCopyToPhone | kTelaCopyAlways, name, pcPath.substr(0, cut),
                      ApiFolder(folder));

        const std::wstring phonePath = folder + name;
        bag.Set(kRemoteID, Lowered(phonePath).c_str());
        bag.Set(kStoragePath, phonePath.c_str());
        bag.Set(kStorageFolderPath, folder.c_str());
        bag.Set(kThumbnailOnly, false);
        m_host.ItemEvent(kSend, kItemSent, kDone, item.Get());
        ChangeFreeMemory(bag, -1);
        CompleteItem(item.Get(), bag);
    }
    m_phone.CloseFileSystem();
}

void FloorTransfer::DeleteItems(IKEnum* input) {
    Start(kDelete, input);
    for (long index = 0; index < CountOf(input); ++index) {
        const ComPtr<IKItem> item = ItemAt(input, index);
        const Bag bag(item.Get());
        const PhonePath phonePath(bag.Text(kStoragePath));
        bag.Text(kItemType);
        FloorPhone::Check(m_api.TELADeleteFile(m_phone.FileSystem(), phonePath.name.c_str(),
                                               phonePath.folder.c_str()),
                          "TELADeleteFile");
        m_host.ItemEvent(kDelete, kItemDeleted, kDone, item.Get());
        ChangeFreeMemory(bag, 1);
        ++m_progress.doneBytes;
        ++m_progress.doneItems;
        m_host.ProgressEvent(kDelete, m_progress, 0, 0);
    }
    m_phone.CloseFileSystem();
}

void FloorTransfer::Start(long method, IKEnum* input) {
    m_phone.OpenFileSystem();
    m_method = method;
    m_progress = {.totalItems = CountOf(input)};
    // A Delete counts each item as a byte, and reads no size for it.
    if (method == kDelete) {
        m_progress.totalBytes = m_progress.totalItems;
        return;
    }
    for (long index = 0; index < m_progress.totalItems; ++index) {
        const Bag bag(ItemAt(input, index).Get());
        if (bag.Has(kSize)) m_progress.totalBytes += static_cast<std::int64_t>(bag.Get(kSize));
    }
}

void FloorTransfer::CopyListening(DWORD options, const std::wstring& name,
                                  const std::wstring& source, const std::wstring& target) {
    FloorPhone::Check(m_api.TELARegisterFSNotifyIF(m_phone.FileSystem(), kTelaRegister, this),
                      "TELARegisterFSNotifyIF");
    FloorPhone::Check(m_api.TELACopyFile(m_phone.FileSystem(), options, name.c_str(),
                                         source.c_str(), target.c_str()),
                      "TELACopyFile");
    FloorPhone::Check(m_api.TELARegisterFSNotifyIF(m_phone.FileSystem(), kTelaUnregister, this),
                      "TELARegisterFSNotifyIF");
}

// As a folder is told to exist: by making it the current one, and going back.
bool FloorTransfer::FolderExists(const std::wstring& folder) {
    const wchar_t* current = nullptr;
    FloorPhone::Check(m_api.TELAGetCurrentFolder(m_phone.FileSystem(), &current),
                      "TELAGetCurrentFolder");
    const std::wstring currentFolder = current ? current : L"";
    m_api.TELAFreeString(current);
    if (m_api.TELASetCurrentFolder(m_phone.FileSystem(), ApiFolder(folder).c_str()) != kTelaOk) {
        return false;
    }
    FloorPhone::Check(m_api.TELASetCurrentFolder(m_phone.FileSystem(), currentFolder.c_str()),
                      "TELASetCurrentFolder");
    return true;
}

void FloorTransfer::CompleteItem(IKItem* item, const Bag& bag) {
    const std::int64_t size = bag.Has(kSize) ? static_cast<std::int64_t>(bag.Get(kSize)) : 0;
    m_progress.doneBytes += size;
    ++m_progress.doneItems;
    m_host.ProgressEvent(m_method, m_progress, size, size, item);
}

// The storage whose location begins the item's path gains or loses the item's size.
void FloorTransfer::ChangeFreeMemory(const Bag& bag, std::int64_t sign) const {
    const std::wstring path = bag.Text(kStoragePath);
    const std::int64_t size = static_cast<std::int64_t>(bag.Get(kSize));
    for (long index = 0; index < CountOf(m_storages.Get()); ++index) {
        const Bag storage(ItemAt(m_storages.Get(), index).Get());
        if (!path.starts_with(storage.Text(kLocation))) continue;
        const std::int64_t free = storage.Get(kFreeMemory);
        storage.Set(kFreeMemory, free + sign * size);
        return;
    }
}

TelaResult FloorTransfer::OnFSOperationState(DWORD state, DWORD /*detail*/, DWORD bytesDone,
                                             DWORD bytesTotal) {
    if (state != kTelaStateCopying || bytesTotal == 0) return kTelaOk;
    Progress progress = m_progress;
    progress.doneBytes += bytesDone;
    try {
        m_host.ProgressEvent(m_method, progress, bytesDone, bytesTotal);
    } catch (...) {
        return kTelaUnknownError;  // No exception may cross the API.
    }
    return kTelaOk;
}

TelaResult FloorTransfer::OnFSNotification(DWORD /*value*/) {
    return kTelaOk;
}

}  // namespace bench
