#include "kfilesystemtransfer/KFileSystemTransferObj.h"

#include <utility>

#include "host/Vocabulary.h"
#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "kfilesystemtransfer/KMediaTypes.h"
#include "utility/XBstr.h"
#include "utility/XGUID.h"
#include "utility/XText.h"
#include "utility/XVariant.h"

namespace {

namespace config = prop::config;

std::wstring_view WithoutVersionMark(std::wstring_view version) {
    constexpr std::wstring_view kMark = L"V ";
    return StartsWithNoCase(version, kMark) ? version.substr(kMark.size()) : version;
}

}  // namespace

STDMETHODIMP CKFileSystemTransfer::Init(BSTR strSerialNumber, IKItem* piConfig) try {
    const CTurn turn(*this);
    const CXLockHolder holdStorages(m_storageLock);
    const CXLockHolder holdObject(m_objectLock);
    BindPhone(std::wstring(TextOrEmpty(strSerialNumber)));
    m_configuration = piConfig ? CKItem(piConfig).Clone() : m_factory.NewItem();
    m_acceptedTypes.emplace_back(kAnyItemType);

    PublishIdentity();
    PublishDevice(m_core.GetDeviceManager().GetDevice(m_serialNumber));
    ReadStorages();
    return S_OK;
} catch (...) {
    return ReportError<IKFileSystemTransferInit>();
}

STDMETHODIMP CKFileSystemTransfer::Refresh() try {
    const CXLockHolder hold(m_storageLock);
    ReadStorages();
    return S_OK;
} catch (...) {
    // Hosts expect this interface in the error object, not Refresh's own.
    return ReportError<IKTransfer>();
}

STDMETHODIMP CKFileSystemTransfer::get_Configuration(IKItem** configuration) {
    if (!configuration) return E_POINTER;
    *configuration = Configuration().Share();
    return S_OK;
}

STDMETHODIMP CKFileSystemTransfer::get_Name(BSTR* name) {
    return GetConfigurationText(config::Name, name);
}

STDMETHODIMP CKFileSystemTransfer::get_Type(BSTR* type) {
    return GetConfigurationText(config::TransferType, type);
}

STDMETHODIMP CKFileSystemTransfer::get_UID(BSTR* uid) {
    return GetConfigurationText(config::UID, uid);
}

STDMETHODIMP CKFileSystemTransfer::get_AcceptedTypes(VARIANT* types) try {
    if (!types) return E_POINTER;
    VariantInit(types);
    const CXLockHolder hold(m_objectLock);
    *types = CXVariant::StringVectorToVariant(m_acceptedTypes).Detach();
    return S_OK;
} catch (...) {
    return ReportError<IKTransferInfo>();
}

HRESULT CKFileSystemTransfer::GetConfigurationText(const KTextProperty& property, BSTR* text,
                                                   Here where) try {
    if (!text) return E_POINTER;
    *text = nullptr;
    const CXLockHolder hold(m_objectLock);
    *text = MakeBstr(m_configuration ? m_configuration.TextIfPresent(property) : L"").release();
    return S_OK;
} catch (...) {
    return ReportError<IKTransferInfo>(where);
}

// An Abort may still be cancelling a call of the phone before, so its file system is closed here
// rather than by the next open, which takes no notice of cancels.
void CKFileSystemTransfer::BindPhone(std::wstring serialNumber) {
    const CXSharedLock::CHolder holdConnection(m_connectionLock, CXSharedLock::Mode::Alone);
    const std::wstring former = std::exchange(m_serialNumber, std::move(serialNumber));
    if (m_serialNumber != former) m_core.ClearFileSystem(former);
}

void CKFileSystemTransfer::PublishIdentity() {
    const CKItem& item = m_configuration;
    item.Set(config::TransferCLSID, CXGUID::GUIDToString(CLSID_KFileSystemTransfer));
    item.Set(config::TransferEnumCLSID, CXGUID::GUIDToString(CLSID_KFileSystemTransferEnum));
    if (!item.Has(config::TransferType)) item.Set(config::TransferType, kStorageTransferType);
    item.Set(config::UID, m_serialNumber + L"-fs");
    item.Set(config::SerialNumber, m_serialNumber);
    item.Set(config::AcceptedTypes, m_acceptedTypes);
}

void CKFileSystemTransfer::PublishDevice(const CXTELADevice& device) {
    const CKItem& item = m_configuration;
    item.Set(config::ProductCode, device.productCode);
    item.Set(config::KCType, device.deviceType);
    item.Set(config::SoftwareVersion, WithoutVersionMark(device.softwareVersion));
    item.Set(config::Manufacturer, device.manufacturer);
    item.Set(config::Model, device.model);
    item.Set(config::Name, device.name);
}

// Under the storage lock.
void CKFileSystemTransfer::ReadStorages() {
    const std::wstring capability = FileSystem().GetCapabilityObject();
    const CKItem configuration = Configuration();
    CKFileSystemUtils::UpdateMemoryInfoFromDevice(m_core, m_serialNumber, configuration,
                                                  capability);
    TargetPathMap paths =
        CKFileSystemUtils::GetKCTargetPaths(m_core, m_serialNumber, configuration);

    const CXLockHolder hold(m_objectLock);
    m_targetPathMap = std::move(paths);
}
