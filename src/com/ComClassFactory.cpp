/*
 * Passes object creation to the function given at construction, and LockServer to the module's
 * lock.
 */
#include "com/ComClassFactory.h"

#include "com/ComModuleLock.h"

STDMETHODIMP CComClassFactory::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // No AddRef is needed on success, as AddRef and Release here only return fixed numbers.
    const bool known = iid == __uuidof(IUnknown) || iid == __uuidof(IClassFactory);
    *object = known ? this : nullptr;
    return known ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    return m_create(outer, iid, object);
}

STDMETHODIMP CComClassFactory::LockServer(BOOL lock) {
    if (lock) {
        CComModuleLock::Lock();
    } else {
        CComModuleLock::Unlock();
    }
    return S_OK;
}
