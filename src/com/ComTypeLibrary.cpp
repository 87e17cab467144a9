#include "com/ComTypeLibrary.h"

#include <wrl/client.h>

CComTypeInfo::~CComTypeInfo() {
    if (ITypeInfo* const info = m_info) info->Release();
}

HRESULT CComTypeInfo::Get(ITypeInfo** info) noexcept {
    const HRESULT result = m_info ? S_OK : Load();
    *info = m_info;
    if (!*info) return result;
    (*info)->AddRef();
    return S_OK;
}

// Asks for the library's own locale, not the caller's: it is registered under no other.
HRESULT CComTypeInfo::Load() noexcept {
    Microsoft::WRL::ComPtr<ITypeLib> library;
    ITypeInfo* loaded = nullptr;
    HRESULT result = LoadRegTypeLib(m_library.id, m_library.majorVersion, m_library.minorVersion,
                                    m_library.locale, &library);
    if (SUCCEEDED(result)) result = library->GetTypeInfoOfGuid(m_iid, &loaded);
    if (FAILED(result)) return result;

    // Another thread may have been quicker.
    if (ITypeInfo* none = nullptr; !m_info.compare_exchange_strong(none, loaded)) loaded->Release();
    return S_OK;
}
