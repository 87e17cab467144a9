#pragma once

#include <string>

#include "bench/FloorHost.h"
#include "bench/FloorPhone.h"
#include "bench/FloorWorker.h"

namespace bench {

// Fetch, Send and Delete as bare loops over the calls that each must make of the API, the host and
// the PC's file system, with nothing in between. Each runs on a worker thread of its own.
class FloorTransfer final : private IVOLAPINotify {
public:
    FloorTransfer(const FloorHost& host, FloorPhone& phone, std::wstring pcFolder);

    FloorTransfer(const FloorTransfer&) = delete;
    FloorTransfer& operator=(const FloorTransfer&) = delete;

    // Copies of the items go into the result, as the product's Fetch gives them.
    void Fetch(IKEnum* input, IKEnum* result);
    // Into each item's StorageFolderPath, which must exist.
    void Send(IKEnum* input);
    void Delete(IKEnum* input);

private:
    void FetchItems(IKEnum* input, IKEnum* result);
    void SendItems(IKEnum* input);
    void DeleteItems(IKEnum* input);

    TelaResult OnFSOperationState(DWORD state, DWORD detail, DWORD bytesDone,
                                  DWORD bytesTotal) override;
    TelaResult OnFSNotification(DWORD value) override;

    void Start(long method, IKEnum* input);
    void CopyListening(DWORD options, const std::wstring& name, const std::wstring& source,
                       const std::wstring& target);
    bool FolderExists(const std::wstring& folder);
    void CompleteItem(IKItem* item, const Bag& bag);
    void ChangeFreeMemory(const Bag& bag, std::int64_t sign) const;

    const FloorHost& m_host;
    FloorPhone& m_phone;
    const Api& m_api = m_phone.api;
    const std::wstring m_pcFolder;
    // Of a configuration like the product's, whose free memory moves with each item.
    ComPtr<IKEnum> m_storages;
    long m_method = 0;
    Progress m_progress;
    FloorWorker m_worker;
};

}  // namespace bench
