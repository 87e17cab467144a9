#pragma once

#include <windows.h>

#include <objbase.h>
#include <wrl/client.h>

#include <map>

#include "utility/XGUID.h"

// Creates objects by CLSID and keeps each class's factory, so that the next object of the class
// costs one call. It has no lock: an owner that uses it from several threads serialises the calls.
class CXCOMClassFactory {
public:
    // Falls back on CXCOMUtils::CreateObject, whose error it raises. The name may be null.
    Microsoft::WRL::ComPtr<IUnknown> CreateObject(const CLSID& clsid, const wchar_t* name);
    // Asks the class's cached factory for the interface at once, which spares a caller that wants
    // it a call for each object. False, with nothing made, when there is no factory or it gives no
    // object with that interface.
    bool TryCreateObject(const CLSID& clsid, REFIID iid, void** object);
    // Releases every factory.
    void Clear() { m_factories.clear(); }

private:
    // Empty when the class has none to give.
    Microsoft::WRL::ComPtr<IClassFactory> GetFactory(const CLSID& clsid);

    std::map<CLSID, Microsoft::WRL::ComPtr<IClassFactory>, CompareGUIDLess> m_factories;
};
