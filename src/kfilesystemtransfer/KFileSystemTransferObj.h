#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KEvent/KEventDispatcher.h"
#include "com/ComDispatch.h"
#include "com/ComObject.h"
#include "connectivity/XTelaCore.h"
#include "host/KHostFactory.h"
#include "host/KTransfer.h"
#include "kfilesystemtransfer/KComBoundary.h"
#include "kfilesystemtransfer/KTargetPaths.h"
#include "kfilesystemtransfer/KTransferRun.h"
#include "kfilesystemtransfer/KTypeLibrary.h"
#include "kfilesystemtransfer/operations/KLocalPaths.h"
#include "kfilesystemtransfer/operations/KSentFiles.h"
#include "kfilesystemtransfer/operations/KWalkedFolders.h"
#include "utility/XWorkerThreadHost.h"

// The transfer for one phone. The host's threads call the COM methods; each command runs on a
// worker thread of its own, one command at a time. The sections below name their source files,
// KFileSystemTransferObj.<subject>.cpp, here and in operations/.
class CKFileSystemTransfer final
    : public CComObject<
          CComDispatch<IKFileSystemTransferInit, kTypeLibrary>,
          CComErrorSupport<IKFileSystemTransferInit, IKTransferInfo, IKTransfer, IKTransferInfo2>,
          CKEventDispatcher<CKFileSystemTransfer>, IKTransferInfo, IKTransferInfo2, IKTransfer>,
      private CXWorkerThreadHost,
      private CXGetFolderContentNotify,
      private IVOLAPINotify {
public:
    CKFileSystemTransfer();

    // Info
    STDMETHODIMP Init(BSTR strSerialNumber, IKItem* piConfig) override;
    STDMETHODIMP get_Configuration(IKItem** configuration) override;
    STDMETHODIMP get_Name(BSTR* name) override;
    STDMETHODIMP get_Type(BSTR* type) override;
    STDMETHODIMP get_UID(BSTR* uid) override;
    STDMETHODIMP get_AcceptedTypes(VARIANT* types) override;
    STDMETHODIMP Refresh() override;

    // Commands
    STDMETHODIMP Send(IKEnum* items, VARIANT flags) override;
    STDMETHODIMP Enum(VARIANT flags, VARIANT reserved, IKEnum** result) override;
    STDMETHODIMP Fetch(IKEnum* items, VARIANT flags, IKEnum** result) override;
    STDMETHODIMP Delete(IKEnum* items, VARIANT flags) override;
    STDMETHODIMP Abort() override;
    STDMETHODIMP put_AllowReceive(VARIANT_BOOL allow) override;
    STDMETHODIMP QueryCapability(long capability, VARIANT_BOOL* supported) override;
    STDMETHODIMP SetItemStatus(IKItem* item, long status) override;
    STDMETHODIMP CopyKDSFailedOnOOM(VARIANT_BOOL failed) override;

private:
    class CTurn;
    using Outcome = CKTransferRun::Outcome;

    // What the `catch (...)` of every COM method returns. The error object names the interface.
    template <class Interface = IKTransfer>
    static HRESULT ReportError(Here where = {}) noexcept {
        return ReportComError(CLSID_KFileSystemTransfer, __uuidof(Interface), where);
    }

    // Life cycle, in the file without a subject
    HRESULT FinalConstruct() noexcept override;
    Teardown OnLastRelease() noexcept override;
    void FinalRelease() noexcept override;
    CXTELAFileSystem& FileSystem();
    CXTELAContentAccess& ContentAccess();
    CKItem Configuration();
    TargetPathMap TargetPaths();

    // Info
    void BindPhone(std::wstring serialNumber);
    void PublishIdentity();
    void PublishDevice(const CXTELADevice& device);
    void ReadStorages();
    HRESULT GetConfigurationText(const KTextProperty& property, BSTR* text, Here where = {});

    // Commands
    void Clear(TransferOperation operation, const VARIANT& flags);
    void TakeInput(IKEnum* items);
    HRESULT RunOperation(IKEnum** result);
    bool HasPhoneCallsUnderWay() const;
    void CancelPhoneCalls();
    void ForgetRefresh() noexcept;
    void CancelFileSystemCall();

    // Worker
    void WorkerProc(void* argument) override;
    void UpdateConnectionMedium();
    void RunHandler();
    void DispatchFinalEvent();
    bool AttemptItem(const CKItem& item, const std::function<void()>& work, Here where = {});

    // Events
    CKItem NewEvent(TransferOperation operation, TransferEventType type);
    void DispatchEvent(TransferEventType type);
    void DispatchEventError(const std::wstring& errorXml);
    void DispatchEventItem(TransferOperation operation, TransferEventType type,
                           TransferItemStatus status, const CKItem& item);
    void DispatchEventProgress(const CKItem& item, const SKProgress& progress,
                               std::int64_t doneOfItem, std::int64_t totalOfItem);
    void ReportItem(const CKItem& item, TransferItemStatus status);
    void UpdateCompletedItemProgress(const CKItem& item = {});
    TelaResult OnFSOperationState(DWORD state, DWORD detail, DWORD bytesDone,
                                  DWORD bytesTotal) override;
    TelaResult OnFSNotification(DWORD value) override;

    // Storages
    std::wstring GetTargetStorageFolderPath(const CKItem& item);
    void UpdateStorageMemoryToConfiguration(TransferOperation operation,
                                            std::wstring_view phonePath, const CKItem& item);

    // Enum
    void HandleEnum();
    void EnumFileSystem();
    void WalkFolders(const std::vector<std::wstring>& folders, bool mayBeMissing);
    void WalkFolder(const std::wstring& folder, bool mayBeMissing);
    void OnFolderContentReceived(const CXFSFolderContent& folder) override;
    void UpdateImageAudioVideoMetaData(long& index);
    void AddMetaData(const CKItem& item);
    bool IsAccepted(const CKItem& item) const;

    // Playlists
    void EnumPlaylist();
    void ListPlaylist(const CXCAPlaylist& playlist);
    CKItemList NewReferenceList(const CXCAPlaylist& playlist);

    // ChangeLog
    void UpdateMetadataUsingMEDAPI();
    CXCAFileInfoList ReadContentRecords(std::int64_t& position);
    void ListContentRecord(const CXCAFileInfo& record, bool incremental);
    void WriteContentOfKind(const CKItem& item, const CXCAFileInfo& record);
    void DeleteLastRefreshRegistry() noexcept;

    // Fetch
    void HandleFetch();
    void FetchItem(const CKItem& item);
    std::wstring FetchThumbnail(const CKItem& item, const std::wstring& phonePath);
    std::wstring StoreThumbnail(const std::wstring& phonePath,
                                const std::function<bool(const std::wstring&)>& writeTo);
    std::wstring FetchWholeFile(const std::wstring& phonePath);
    std::wstring GetLocalFolder(const std::wstring& phonePath, FetchedContent content);
    const std::wstring& GetTempFolder();

    // Send
    void HandleSend();
    void SendFile(const CKItem& item, CKSentFiles& sent);
    bool CopyIntoFolder(const std::wstring& pcPath, const std::wstring& folder);
    std::wstring GetTrackFolder(const CKItem& item, const std::wstring& plainFolder);
    static std::wstring GetMusicFolderPath(const CKItem& item, const std::wstring& folder);
    void ReportSent(const CKItem& item, const std::wstring& phonePath, const std::wstring& folder,
                    TransferItemStatus status, bool tookRoom);
    static bool IsPlaylistItem(const CKItem& item);

    // SendPlaylist
    struct SPlaylistPass;
    void SendPlaylist(const CKSentFiles& sent);
    void SendOnePlaylist(const CKItem& item, SPlaylistPass& pass);
    CXCAPlaylist WritePlaylist(const CKItem& item, const std::wstring& folder, SPlaylistPass& pass);
    std::optional<std::wstring> ResolveReference(const CKItemList& references, long index,
                                                 SPlaylistPass& pass);

    // Delete
    void HandleDelete();
    void DeleteItem(const CKItem& item, const std::wstring& phonePath);
    void DeletePlaylist(const CKItem& item, const std::wstring& phonePath);

    // The locks, in the order in which they are taken. The worker holds none of them while it
    // sends an event, copies or walks, and no callback of the API takes one: the API's cancel may
    // wait for the running copy, whose listener may call Abort. Only a worker as it starts and Init
    // hold the connection lock alone, and neither can be waiting while a copy runs, so that Abort
    // finds it shared and goes on.
    CXCOMLock m_commandLock;  // a command or Init has its turn
    CXCOMLock m_storageLock;  // Init or Refresh is using the file system: do not reopen it
    CXCOMLock m_objectLock;   // the configuration, the accepted types, the target paths
    // Shared by an Abort from its settle through its cancels. Alone as each run begins, so that no
    // cancel of an earlier run reaches it, and to reopen the file system or to name the phone.
    CXSharedLock m_connectionLock;
    CXCOMLock m_abortLock;  // a run begins, or an Abort settles it or lets its caller go

    CKHostFactory m_factory;
    CXTelaCore m_core;

    // Init and the commands change these while there is no worker, which reads them unlocked.
    std::wstring m_serialNumber;
    std::vector<std::wstring> m_acceptedTypes;
    CKItemList m_input;
    CKItemList m_result;
    CKTransferRun m_run;
    CXEvent m_doneEvent;
    // The choice of the last Enum. It outlives that Enum: Fetch and Abort go by it too.
    std::atomic<bool> m_enumUseContentAccess = false;

    CKItem m_configuration;
    TargetPathMap m_targetPathMap;

    // The worker's own.
    CKWalkedFolders m_walkedFolders;
    std::wstring m_tempFolder;
};

// Makes the caller the only one that gives orders, at a moment when there is no worker. From inside
// one of the transfer's own events that moment would never come, so it raises instead.
class CKFileSystemTransfer::CTurn {
public:
    explicit CTurn(CKFileSystemTransfer& transfer, Here where = {});

private:
    // A listener may give up the host's last reference while the caller still waits in here.
    const ComPtr<IKTransfer> m_keepAlive;
    std::optional<CXLockHolder> m_hold;
};
