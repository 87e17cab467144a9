#pragma once

#include <string>

#include "KEvent/KEventDispatcher.h"
#include "com/ComDispatch.h"
#include "com/ComObject.h"
#include "connectivity/XTelaCore.h"
#include "host/KHostFactory.h"
#include "host/KItemList.h"
#include "host/KTransfer.h"
#include "host/TransferCodes.h"
#include "kfilesystemtransfer/KCallbackGate.h"
#include "kfilesystemtransfer/KTypeLibrary.h"

// The class through which the host discovers phones. It hands out one transfer for each connected
// phone, keeping no reference to them, and sends an event when a phone arrives or leaves.
class CKFileSystemTransferEnum final
    : public CComObject<CComErrorSupport<IKFileSystemTransferEnum, IKTransferEnum, IKTransferEnum2>,
                        CComDispatch<IKFileSystemTransferEnum, kTypeLibrary>,
                        CKEventDispatcher<CKFileSystemTransferEnum>, IKTransferEnum,
                        IKTransferEnum2>,
      private IHUBAPIDeviceNotify {
public:
    // IKTransferEnum
    STDMETHODIMP GetTransfers(IUnknown* configuration, IKEnum** transfers) override;
    STDMETHODIMP QueryCapability(LONG capability, VARIANT_BOOL* supported) override;

    // IKTransferEnum2
    STDMETHODIMP GetTransfers2(IUnknown* configuration, VARIANT reserved,
                               IKEnum** transfers) override;
    STDMETHODIMP IgnoredEnum2Call(LONG, LONG, LONG, LONG) override { return S_OK; }

private:
    HRESULT FinalConstruct() noexcept override;
    Teardown OnLastRelease() noexcept override;
    void FinalRelease() noexcept override;

    // IHUBAPIDeviceNotify: on the API's notification thread, without the object lock.
    void OnDeviceListUpdated() override {}
    void OnDeviceAdded(const wchar_t* serialNumber, DWORD) override;
    void OnDeviceRemoved(const wchar_t* serialNumber, DWORD) override;
    void OnDeviceUpdated(DWORD, DWORD) override {}

    void ReportDevice(DeviceChange change, const wchar_t* serialNumber, Here where = {}) noexcept;
    CKItemList ListTransfers(IUnknown* configuration);
    ComPtr<IKFileSystemTransferInit> CreateTransfer(const std::wstring& serialNumber,
                                                    const CKItem& configuration);

    CKHostFactory m_factory;
    CXCOMLock m_lock;
    CKCallbackGate m_callbacks;  // Outlives m_tela, through which they come.
    CXTelaCore m_tela;
};
