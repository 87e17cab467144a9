#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bench/FloorHost.h"
#include "bench/FloorMetadata.h"
#include "bench/FloorPhone.h"
#include "bench/FloorWorker.h"

namespace bench {

// An item of content access, copied out of the API's structure.
struct ContentRecord {
    std::wstring folder;  // as an item's StorageFolderPath
    std::wstring name;
    GUID id;
    FILETIME modified;
    DWORD size;
    std::optional<ImageMetadata> image;
};

// The two kinds of Enum as bare loops over the calls that each must make, with nothing in between:
// a walk of the phone's memories with the metadata of each file, and a full refresh through
// content access. Each runs on a worker thread of its own.
class FloorEnum {
public:
    FloorEnum(const FloorHost& host, FloorPhone& phone);

    void Walk(IKEnum* result);
    void Refresh(IKEnum* result);

private:
    void WalkMemories(IKEnum* result);
    void RefreshAll(IKEnum* result);
    void ReadCapability() const;
    void WalkMemory(const wchar_t* root, IKEnum* result, Progress& progress);
    void ListFolderTree(const TELA_FOLDER_CONTENT& folder, IKEnum* result) const;
    void ReportWithMetadata(IKEnum* result, long from) const;
    void ListPlaylists();
    std::int64_t ChangeLogEnd();
    std::vector<GUID> IdsIn(const MED_FOLDER& folder) const;
    void ReadRecord(const MED_FOLDER& folder, const std::wstring& hostFolder, const GUID& guid,
                    std::deque<ContentRecord>& records) const;
    void ListContentRecord(const ContentRecord& record, IKEnum* result) const;

    const FloorHost& m_host;
    FloorPhone& m_phone;
    const Api& m_api = m_phone.api;
    const std::wstring m_recordKey;
    FloorWorker m_worker;
};

}  // namespace bench
