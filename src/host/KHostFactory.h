#pragma once

#include <set>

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

    // Releases the cached factories and forgets what they refused.
    void Clear();

private:
    template <class Interface>
    ComPtr<Interface> New(REFCLSID clsid, const wchar_t* name);

    CXCOMLock m_lock;
    CXCOMClassFactory m_cache;
    // The classes whose factories would not make the interface at once. They are asked for
    // IUnknown, as COM's own creation asks them, and the object for the interface.
    std::set<CLSID, CompareGUIDLess> m_askedForIUnknown;
};

// The same without a cache, for an object now and then.
CKItem NewHostItem();
CKItemList NewHostList();
