#include "kfilesystemtransfer/KFileSystemTransferModule.h"

#include "kfilesystemtransfer/KFileSystemTransferEnum.h"
#include "kfilesystemtransfer/KFileSystemTransferObj.h"
#include "kfilesystemtransfer/KTypeLibrary.h"
#include "kfilesystemtransfer/resources/ResourceIds.h"

namespace {

constexpr SComApplication kApplication{L"{301348FA-7806-4446-B228-7F054A4C5856}",
                                       IDR_APPLICATION_SCRIPT};

// Both scripts write the same ProgIDs. The transfer's runs last, so they end up naming it.
constinit SComClass objectMap[] = {
    {CLSID_KFileSystemTransferEnum, IDR_ENUMERATOR_SCRIPT,
     CComClassFactory(CreateComObject<CKFileSystemTransferEnum>)},
    {CLSID_KFileSystemTransfer, IDR_TRANSFER_SCRIPT,
     CComClassFactory(CreateComObject<CKFileSystemTransfer>)},
};

}  // namespace

const CKFileSystemTransferModule& CKFileSystemTransferModule::Get() noexcept {
    static constexpr CKFileSystemTransferModule module(kApplication, kTypeLibrary, objectMap);
    return module;
}
