#pragma once

#include <wrl/client.h>

#include "com/ComTypeLibrary.h"

// A base for CComObject: a dual interface whose IDispatch half is served from its type library.
// Each object holds its own description, so none is left to release when the library is unloaded.
template <class Dual, const SComTypeLibrary& Library>
class CComDispatch : public Dual {
public:
    using Interface = Dual;

    STDMETHODIMP GetTypeInfoCount(UINT* count) final {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID /*locale*/, ITypeInfo** info) final {
        if (!info) return E_POINTER;
        *info = nullptr;
        return index == 0 ? m_typeInfo.Get(info) : DISP_E_BADINDEX;
    }

    STDMETHODIMP GetIDsOfNames(REFIID /*reserved*/, LPOLESTR* names, UINT count, LCID /*locale*/,
                               DISPID* ids) final {
        if (!ids) return E_POINTER;
        Microsoft::WRL::ComPtr<ITypeInfo> info;
        const HRESULT loaded = m_typeInfo.Get(&info);
        return FAILED(loaded) ? loaded : info->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID member, REFIID /*reserved*/, LCID /*locale*/, WORD flags,
                        DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                        UINT* badArgument) final {
        Microsoft::WRL::ComPtr<ITypeInfo> info;
        if (const HRESULT loaded = m_typeInfo.Get(&info); FAILED(loaded)) return loaded;
        return info->Invoke(static_cast<Dual*>(this), member, flags, arguments, result, exception,
                            badArgument);
    }

private:
    CComTypeInfo m_typeInfo{Library, __uuidof(Dual)};
};
