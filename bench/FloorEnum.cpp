#include "bench/FloorEnum.h"

#include <cstring>
#include <deque>
#include <span>
#include <stdexcept>

#include "bench/FloorMetadata.h"
#include "standins/client/Com.h"

namespace bench {
namespace {

constexpr long kEnum = 2;
constexpr long kDelete = 4;
constexpr long kItemListed = 6;
constexpr long kFullRefresh = 10;
constexpr long kDone = 1;

constexpr const wchar_t* kMemoryRoots[] = {LR"(\\C:)", LR"(\\E:)"};
constexpr wchar_t kRefreshRecords[] = LR"(Software\Quorvane\KorvidPlatform\Refresh_Time\)";
constexpr wchar_t kLastRefresh[] = L"LastRefresh";
constexpr DWORD kFolderInfoOptions = 1;
constexpr DWORD kIdListOptions = 1;
constexpr DWORD kReadWithMetadata = 1;
constexpr DWORD kItemFormat = 1;

const Name kTitle(client::prop::Title);
const Name kItemType(client::prop::ItemType);
const Name kLastModifiedDate(client::prop::LastModifiedDate);
const Name kCreationDate(client::prop::CreationDate);
const Name kSize(client::prop::Size);
const Name kStoragePath(client::prop::StoragePath);
const Name kStorageFolderPath(client::prop::StorageFolderPath);
const Name kRemoteID(client::prop::RemoteID);
const Name kFileMissing(client::prop::FileMissing);
const Name kDeviceItemID(client::prop::DeviceItemID);
const Name kThumbnailSize(client::prop::ThumbnailSize);
const Name kThumbnailData(client::prop::ThumbnailData);

TelaResult __stdcall OnFolderWalked(DWORD /*detail*/) {
    return kTelaOk;
}

_variant_t DateOf(const FILETIME& time) {
    SYSTEMTIME system{};
    FileTimeToSystemTime(&time, &system);
    DATE date = 0;
    SystemTimeToVariantTime(&system, &date);
    return {date, VT_DATE};
}

std::wstring Lowered(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring TitleOf(const std::wstring& name) {
    return name.substr(0, name.rfind(L'.'));
}

// The types of the files that content access lists are looked up by extension, letter case aside.
constexpr struct {
    const wchar_t* extension;
    const wchar_t* type;
} kTypesByExtension[] = {{L".jpg", L"image/jpeg"}, {L".jpeg", L"image/jpeg"}};
constexpr wchar_t kUnknownType[] = L"application/octet-stream";

const wchar_t* TypeOf(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    const wchar_t* extension = dot == std::wstring::npos ? L"" : name.c_str() + dot;
    for (const auto& [known, type] : kTypesByExtension) {
        if (_wcsicmp(extension, known) == 0) return type;
    }
    return kUnknownType;
}

// The registry form of the ID, as content access's items carry it.
void WriteDeviceItemID(const Bag& bag, const GUID& id) {
    wchar_t* text = nullptr;
    if (FAILED(StringFromCLSID(id, &text))) throw std::runtime_error("StringFromCLSID failed.");
    bag.Set(kDeviceItemID, text);
    CoTaskMemFree(text);
}

bool RecordExists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

// "\\C:\Data\Images" as an item's folder: "C:\Data\Images\".
std::wstring HostFolderOf(std::wstring_view walkedFolder) {
    std::wstring folder(walkedFolder.substr(walkedFolder.starts_with(LR"(\\)") ? 2 : 0));
    if (!folder.ends_with(L'\\')) folder += L'\\';
    return folder;
}

void WriteLocation(const Bag& bag, const std::wstring& folder, const std::wstring& name) {
    const std::wstring path = folder + name;
    bag.Set(kStoragePath, path.c_str());
    bag.Set(kStorageFolderPath, folder.c_str());
    bag.Set(kRemoteID, Lowered(path).c_str());
}

void WriteThumbnail(const Bag& bag, const std::string& thumbnail) {
    if (thumbnail.empty()) return;
    _variant_t data;
    data.parray = SafeArrayCreateVector(VT_UI1, 0, thumbnail.size());
    data.vt = VT_ARRAY | VT_UI1;
    std::memcpy(data.parray->pvData, thumbnail.data(), thumbnail.size());
    bag.Set(kThumbnailSize, static_cast<std::int64_t>(thumbnail.size()));
    bag.Set(kThumbnailData, data);
}

// Every folder of content access, depth first.
void ForEachFolder(const MED_FOLDER& parent, const auto& visit) {
    for (const MED_FOLDER& folder : std::span(parent.subfolders, parent.subfolderCount)) {
        visit(folder);
        ForEachFolder(folder, visit);
    }
}

}  // namespace

FloorEnum::FloorEnum(const FloorHost& host, FloorPhone& phone)
    : m_host(host), m_phone(phone), m_recordKey(kRefreshRecords + phone.SerialNumber()) {}

void FloorEnum::Walk(IKEnum* result) {
    m_worker.Run([=, this] {
        WalkMemories(result);
        m_host.CompletedEvent(kEnum);
    });
}

void FloorEnum::Refresh(IKEnum* result) {
    m_worker.Run([=, this] {
        RefreshAll(result);
        m_host.CompletedEvent(kEnum);
    });
}

void FloorEnum::WalkMemories(IKEnum* result) {
    m_phone.OpenFileSystem();
    RegDeleteTreeW(HKEY_CURRENT_USER, m_recordKey.c_str());
    ReadCapability();
    Progress progress{.totalBytes = std::ssize(kMemoryRoots),
                      .totalItems = std::ssize(kMemoryRoots)};
    for (const wchar_t* root : kMemoryRoots) WalkMemory(root, result, progress);
    ListPlaylists();
    m_phone.CloseFileSystem();
}

void FloorEnum::RefreshAll(IKEnum* result) {
    m_phone.OpenFileSystem();
    // Each turn begins without a record, so the refresh is a full one that writes it first.
    if (RecordExists(m_recordKey)) throw std::runtime_error("A refresh record was left.");
    RegSetKeyValueW(HKEY_CURRENT_USER, m_recordKey.c_str(), kLastRefresh, REG_SZ, L"0",
                    2 * sizeof(wchar_t));
    const std::int64_t position = ChangeLogEnd();

    MED_FOLDER root{.size = sizeof root};
    FloorPhone::Check(m_api.MEDGetFolderInfo2(m_phone.ContentAccess(), kFolderInfoOptions, &root),
                      "MEDGetFolderInfo2");
    std::deque<ContentRecord> records;
    ForEachFolder(root, [&](const MED_FOLDER& folder) {
        const std::vector<GUID> ids = IdsIn(folder);
        if (ids.empty()) return;
        const std::wstring hostFolder = HostFolderOf(folder.path);
        for (const GUID& id : ids) ReadRecord(folder, hostFolder, id, records);
    });
    m_api.MEDFreeFolderInfoStructure(&root);
    for (const ContentRecord& record : records) ListContentRecord(record, result);

    m_host.ItemEvent(kDelete, kFullRefresh, kDone, m_host.NewItem().Get());
    const std::wstring text = std::to_wstring(position);
    RegSetKeyValueW(HKEY_CURRENT_USER, m_recordKey.c_str(), kLastRefresh, REG_SZ, text.c_str(),
                    (text.size() + 1) * sizeof(wchar_t));
    m_host.ProgressEvent(kEnum, {.doneBytes = 1, .totalBytes = 1, .doneItems = 1}, 0, 0);
    m_phone.CloseFileSystem();
}

void FloorEnum::ReadCapability() const {
    TELA_FILE_INFO info{.contentType = m_api.TELAAllocString(L"x-obex/capability")};
    BYTE* data = nullptr;
    FloorPhone::Check(m_api.TELAReadFile(m_phone.FileSystem(), &info, &data, 0, 0), "TELAReadFile");
    info.name = nullptr;
    m_api.TELAFreeFileInfoStructure(&info);
    m_api.TELAFreeFileDataMemory(data);
}

void FloorEnum::WalkMemory(const wchar_t* root, IKEnum* result, Progress& progress) {
    const long reported = CountOf(result);
    TELA_FOLDER_CONTENT content{.size = sizeof content};
    FloorPhone::Check(m_api.TELAGetFolderInfo(m_phone.FileSystem(), kTelaListTree, 0, root,
                                              &content, OnFolderWalked),
                      "TELAGetFolderInfo");
    ListFolderTree(content, result);
    m_api.TELAFreeFolderContentStructure(&content);
    ReportWithMetadata(result, reported);
    ++progress.doneBytes;
    ++progress.doneItems;
    m_host.ProgressEvent(kEnum, progress, 0, 0);
}

// Each folder's files become items of a collection of their own, and those of a type join the
// result.
void FloorEnum::ListFolderTree(const TELA_FOLDER_CONTENT& folder, IKEnum* result) const {
    const std::wstring hostFolder = HostFolderOf(folder.name);
    const ComPtr<IKEnum> items = m_host.NewCollection();
    for (const TELA_FILE_INFO& file : std::span(folder.files, folder.fileCount)) {
        const std::wstring name = file.name;
        const ComPtr<IKItem> item = m_host.NewItem();
        const Bag bag(item.Get());
        bag.Set(kTitle, TitleOf(name).c_str());
        bag.Set(kItemType, file.contentType);
        bag.Set(kLastModifiedDate, DateOf(file.modified));
        bag.Set(kSize, file.byteSize);
        WriteLocation(bag, hostFolder, name);
        bag.Set(kFileMissing, true);
        Append(items.Get(), item.Get());
    }
    for (long index = 0; index < CountOf(items.Get()); ++index) {
        const ComPtr<IKItem> item = ItemAt(items.Get(), index);
        if (!Bag(item.Get()).Text(kItemType).empty()) Append(result, item.Get());
    }
    for (const TELA_FOLDER_CONTENT& subfolder :
         std::span(folder.subfolders, folder.subfolderCount)) {
        ListFolderTree(subfolder, result);
    }
}

void FloorEnum::ReportWithMetadata(IKEnum* result, long from) const {
    for (long index = from; index < CountOf(result); ++index) {
        const ComPtr<IKItem> item = ItemAt(result, index);
        const Bag bag(item.Get());
        const std::wstring path = bag.Text(kStoragePath);
        bag.Text(kItemType);
        const size_t cut = path.rfind(L'\\');
        const std::wstring folder = LR"(\\)" + path.substr(0, cut);
        ContentKind kind = ContentKind::Other;
        void* data = nullptr;
        FloorPhone::Check(
            m_api.TELAGetFileMetadata(m_phone.FileSystem(), path.c_str() + cut + 1,
                                      kTelaMetadataWithPicture, &kind, &data, folder.c_str()),
            "TELAGetFileMetadata");
        if (kind == ContentKind::Image) {
            WriteImageMetadata(
                bag, ImageMetadata::OfFileSystem(*static_cast<const MED_IMAGE_DATA*>(data)));
        }
        m_api.TELAFreeFileMetadataStructure(kind, &data);
        m_host.ItemEvent(kEnum, kItemListed, kDone, item.Get());
    }
}

// The phone holds none, but looking costs the same calls.
void FloorEnum::ListPlaylists() {
    MED_FOLDER root{.size = sizeof root};
    FloorPhone::Check(m_api.MEDGetFolderInfo2(m_phone.ContentAccess(), kFolderInfoOptions, &root),
                      "MEDGetFolderInfo2");
    ForEachFolder(root, [&](const MED_FOLDER& folder) {
        MED_ID_LIST list{.size = sizeof list};
        FloorPhone::Check(
            m_api.MEDGetIDList(m_phone.ContentAccess(), folder.folderID, kIdListOptions, &list),
            "MEDGetIDList");
        m_api.MEDFreeIdListStructure(&list);
    });
    m_api.MEDFreeFolderInfoStructure(&root);
}

// A full refresh reads the log to its end first, so that a change made meanwhile shows next time.
std::int64_t FloorEnum::ChangeLogEnd() {
    TelaHandle log = 0;
    FloorPhone::Check(m_api.MEDChangeLogReadBegin(m_phone.ContentAccess(), nullptr, 0, 0, &log),
                      "MEDChangeLogReadBegin");
    for (TelaResult result = kTelaOk; result == kTelaOk;) {
        MED_CHANGE_LOG_ITEM entry{.size = sizeof entry};
        result = m_api.MEDChangeLogReadNext(log, &entry);
        // Also the entry of the call that finds the end goes back, as the product gives it.
        m_api.MEDFreeChangeLogItem(log, &entry);
    }
    LONGLONG position = 0;
    FloorPhone::Check(m_api.MEDChangeLogReadEnd(log, &position), "MEDChangeLogReadEnd");
    return position;
}

// The list goes back before the items are read, which keeps the API's heap from fragmenting.
std::vector<GUID> FloorEnum::IdsIn(const MED_FOLDER& folder) const {
    MED_ID_LIST list{.size = sizeof list};
    FloorPhone::Check(
        m_api.MEDGetIDList(m_phone.ContentAccess(), folder.folderID, kIdListOptions, &list),
        "MEDGetIDList");
    std::vector<GUID> ids;
    ids.reserve(list.count);
    for (const MED_ITEM_ID& id : std::span(list.ids, list.count)) {
        ids.push_back(*reinterpret_cast<const GUID*>(id.bytes));
    }
    m_api.MEDFreeIdListStructure(&list);
    return ids;
}

// As the product must, the whole list is read before the first item is made, and held until the
// end. As the product's, each record is stored while the API's item is still held.
void FloorEnum::ReadRecord(const MED_FOLDER& folder, const std::wstring& hostFolder,
                           const GUID& guid, std::deque<ContentRecord>& records) const {
    const MED_ITEM_ID id{.size = sizeof id,
                         .folderID = folder.folderID,
                         .byteCount = sizeof guid,
                         .bytes = reinterpret_cast<const BYTE*>(&guid)};
    MED_ITEM item{.size = sizeof item};
    FloorPhone::Check(
        m_api.MEDReadItem(m_phone.ContentOperation(), &id, kReadWithMetadata, kItemFormat, &item),
        "MEDReadItem");
    ContentRecord& record = records.emplace_back();
    record.folder = hostFolder;
    record.name = item.name;
    record.id = guid;
    record.modified = item.modified;
    record.size = item.byteSize;
    if (item.kind == ContentKind::Image) {
        record.image.emplace(*static_cast<const MED_IMAGE_DATA*>(item.kindData));
    }
    m_api.MEDFreeItemData(m_phone.ContentAccess(), kItemFormat, &item);
}

void FloorEnum::ListContentRecord(const ContentRecord& record, IKEnum* result) const {
    const ComPtr<IKItem> item = m_host.NewItem();
    const Bag bag(item.Get());
    WriteDeviceItemID(bag, record.id);
    bag.Set(kTitle, TitleOf(record.name).c_str());
    bag.Set(kItemType, TypeOf(record.name));
    const _variant_t modified = DateOf(record.modified);
    bag.Set(kLastModifiedDate, modified);
    bag.Set(kCreationDate, modified);
    bag.Set(kSize, record.size);
    WriteLocation(bag, record.folder, record.name);
    if (record.image) {
        WriteImageMetadata(bag, *record.image);
        WriteThumbnail(bag, record.image->thumbnail);
    }
    if (!bag.Text(kItemType).empty()) Append(result, item.Get());
    m_host.ItemEvent(kEnum, kItemListed, kDone, item.Get());
}

}  // namespace bench
