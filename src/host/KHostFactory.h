#pragma once

#include "host/KItemList.h"
#include "utility/XCOMClassFactory.h"
#include "utility/XLock.h"

// Creates objects through a cache of their class factories, for any number of threads.
class CKHostFactory {
public:
    CKItem NewItem();
    CKItemList NewList();
    // `name` stands for the class in an error.
    ComPtr<IUnknown> NewObject(REFCLSID clsid, const wchar_t* name);

    // Releases the cached factories.
    void Clear();

private:
    template <class Interface>
    ComPtr<Interface> New(REFCLSID clsid, const wchar_t* name);

    CXCOMLock m_lock;
    CXCOMClassFactory m_cache;
};

// The same without a cache, for an object now and then.
CKItem NewHostItem();
CKItemList NewHostList();
