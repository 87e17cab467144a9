#include "utility/XCOMClassFactory.h"

#include "utility/XCOMUtilities.h"
#include "utility/XCatchChain.h"

using Microsoft::WRL::ComPtr;

ComPtr<IUnknown> CXCOMClassFactory::CreateObject(const CLSID& clsid, const wchar_t* name) try {
    ComPtr<IUnknown> object;
    if (TryCreateObject(clsid, IID_PPV_ARGS(&object))) return object;
    return CXCOMUtils::CreateObject(clsid, name, CLSCTX_ALL);
} catch (...) {
    RethrowTraced();
}

bool CXCOMClassFactory::TryCreateObject(const CLSID& clsid, REFIID iid, void** object) {
    *object = nullptr;
    const ComPtr<IClassFactory> factory = GetFactory(clsid);
    return factory && SUCCEEDED(factory->CreateInstance(nullptr, iid, object)) && *object;
}

ComPtr<IClassFactory> CXCOMClassFactory::GetFactory(const CLSID& clsid) {
    if (const auto cached = m_factories.find(clsid); cached != m_factories.end()) {
        return cached->second;
    }
    ComPtr<IClassFactory> factory;
    const HRESULT result = CoGetClassObject(clsid, CLSCTX_ALL, nullptr, IID_PPV_ARGS(&factory));
    if (FAILED(result) || !factory) return nullptr;
    return m_factories[clsid] = factory;
}
