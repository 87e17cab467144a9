#pragma once

#include <windows.h>

#include <unknwn.h>

// The class object of one COM class. It lives as long as the library, so its references are not
// counted; a client that wants to keep the library loaded calls LockServer.
class CComClassFactory final : public IClassFactory {
public:
    // As CreateComObject<Class>.
    using Creator = HRESULT (*)(IUnknown* outer, REFIID iid, void** object) noexcept;

    constexpr explicit CComClassFactory(Creator create) : m_create(create) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    Creator m_create;
};
