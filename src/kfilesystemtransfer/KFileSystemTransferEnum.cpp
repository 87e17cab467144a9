#include "kfilesystemtransfer/KFileSystemTransferEnum.h"

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KComBoundary.h"
#include "utility/XBstr.h"
#include "utility/XGUID.h"
#include "utility/XText.h"

namespace {

// What the number means is the host's business.
constexpr LONG kSupportedCapability = 1;

// The phones that a host asks for. An empty text excludes none.
struct SPhoneFilter {
    std::wstring transferType;
    std::wstring serialNumber;

    bool Admits(const CXTELADevice& phone) const {
        return (serialNumber.empty() || EqualsNoCase(serialNumber, phone.serialNumber)) &&
               phone.HasUsableConnection() &&
               (transferType.empty() || transferType == kStorageTransferType);
    }
};

SPhoneFilter ReadFilter(const CKItem& configuration) {
    // The class selects nothing, but a text that is no GUID fails the request.
    CXGUID::StringToGUID(configuration.TextIfPresent(prop::config::TransferCLSID));
    return {.transferType = configuration.TextIfPresent(prop::config::TransferType),
            .serialNumber = configuration.TextIfPresent(prop::config::SerialNumber)};
}

}  // namespace

HRESULT CKFileSystemTransferEnum::FinalConstruct() noexcept try {
    m_tela.GetDeviceManager().StartListening(this);
    return S_OK;
} catch (...) {
    LogSwallowed(CXLogLevel::Debug);
    return E_FAIL;
}

CComLifetime::Teardown CKFileSystemTransferEnum::OnLastRelease() noexcept {
    m_callbacks.Close();
    return IsInsideEvent() ? Teardown::OnAnotherThread : Teardown::Now;
}

void CKFileSystemTransferEnum::FinalRelease() noexcept try {
    // The API does not promise to wait for a running callback when its listener is taken away.
    m_callbacks.WaitUntilEmpty();
    m_tela.Uninitialize();
    m_factory.Clear();
} catch (...) {
    LogSwallowed();
}

STDMETHODIMP CKFileSystemTransferEnum::GetTransfers(IUnknown* configuration,
                                                    IKEnum** transfers) try {
    if (!transfers) return E_POINTER;
    *transfers = nullptr;
    const CXLockHolder hold(m_lock);
    *transfers = ListTransfers(configuration).Share();
    return S_OK;
} catch (...) {
    return ReportComError(CLSID_KFileSystemTransferEnum, __uuidof(IKTransferEnum));
}

STDMETHODIMP CKFileSystemTransferEnum::GetTransfers2(IUnknown* configuration, VARIANT /*reserved*/,
                                                     IKEnum** transfers) try {
    if (!transfers) return E_POINTER;
    *transfers = nullptr;
    const CXLockHolder hold(m_lock);
    *transfers = ListTransfers(configuration).Share();
    return S_OK;
} catch (...) {
    return ReportComError(CLSID_KFileSystemTransferEnum, __uuidof(IKTransferEnum2));
}

STDMETHODIMP CKFileSystemTransferEnum::QueryCapability(LONG capability,
                                                       VARIANT_BOOL* supported) try {
    if (!supported) return E_POINTER;
    const CXLockHolder hold(m_lock);
    *supported = capability == kSupportedCapability ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
} catch (...) {
    return ReportComError(CLSID_KFileSystemTransferEnum, __uuidof(IKTransferEnum));
}

void CKFileSystemTransferEnum::OnDeviceAdded(const wchar_t* serialNumber, DWORD) {
    ReportDevice(DeviceChange::Added, serialNumber);
}

void CKFileSystemTransferEnum::OnDeviceRemoved(const wchar_t* serialNumber, DWORD) {
    ReportDevice(DeviceChange::Removed, serialNumber);
}

// An event that cannot be sent is lost: the API's thread must not be disturbed.
void CKFileSystemTransferEnum::ReportDevice(DeviceChange change, const wchar_t* serialNumber,
                                            Here where) noexcept {
    const CKCallbackGate::CPass pass(m_callbacks);
    if (!pass) return;
    try {
        const CKItem event = NewHostItem();
        event.Set(prop::event::DeviceEvent, change);
        event.Set(prop::event::SerialNumber, TextOrEmpty(serialNumber));
        DispatchEvent(event.Get());
    } catch (...) {
        LogSwallowed(CXLogLevel::Warning, where);
    }
}

// Not through the controlling unknown, which need not pass IKTransferEnum on. Raises with no frame
// of its own, so that the trace names the method that the host called.
CKItemList CKFileSystemTransferEnum::ListTransfers(IUnknown* configuration) {
    const CKItem given(AskFor<IKItem>(configuration));
    const SPhoneFilter filter = given ? ReadFilter(given) : SPhoneFilter();
    const CKItem shared = given ? given : m_factory.NewItem();

    CKItemList found = m_factory.NewList();
    for (const CXTELADevice& phone : m_tela.GetDeviceManager().GetConnectedDevices()) {
        if (filter.Admits(phone)) found.Add(CreateTransfer(phone.serialNumber, shared).Get());
    }
    return found;
}

ComPtr<IKFileSystemTransferInit> CKFileSystemTransferEnum::CreateTransfer(
    const std::wstring& serialNumber, const CKItem& configuration) {
    auto transfer = AskFor<IKFileSystemTransferInit>(
        m_factory.NewObject(CLSID_KFileSystemTransfer, L"KFileSystemTransfer").Get());
    configuration.Set(prop::config::TransferType, kStorageTransferType);
    CallHost(transfer, &IKFileSystemTransferInit::Init, MakeBstr(serialNumber).get(),
             configuration.Get());
    return transfer;
}
