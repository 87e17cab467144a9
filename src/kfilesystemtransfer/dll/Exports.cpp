#include <windows.h>

#include <olectl.h>

#include "kfilesystemtransfer/KFileSystemTransferModule.h"

// There is no DllMain: the module is built at compile time, so a load has nothing to do or refuse.

STDAPI DllCanUnloadNow() {
    return CKFileSystemTransferModule::CanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return CKFileSystemTransferModule::Get().GetClassObject(rclsid, riid, ppv);
}

STDAPI DllRegisterServer() {
    return CKFileSystemTransferModule::Get().RegisterServer();
}

STDAPI DllUnregisterServer() {
    return CKFileSystemTransferModule::Get().UnregisterServer();
}
