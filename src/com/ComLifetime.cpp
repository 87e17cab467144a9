#include "com/ComLifetime.h"

#include "com/ComLibrary.h"

namespace {

// So far from zero that no reference taken and given back during the teardown starts a second one.
constexpr ULONG kReferencesDuringTeardown = 0x40000000;

}  // namespace

HRESULT CComLifetime::Activate(IUnknown* outer, REFIID iid, void** object) noexcept {
    if (outer) m_controlling = outer;
    HRESULT result = FinalConstruct();
    if (SUCCEEDED(result)) result = m_inner.QueryInterface(iid, object);
    m_inner.Release();
    return result;
}

STDMETHODIMP CComLifetime::CInnerUnknown::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    IUnknown* const found =
        iid == __uuidof(IUnknown) ? m_object.GetIdentity() : m_object.FindInterface(iid);
    *object = found;
    if (!found) return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CComLifetime::CInnerUnknown::AddRef() {
    return ++m_object.m_references;
}

STDMETHODIMP_(ULONG) CComLifetime::CInnerUnknown::Release() {
    const ULONG left = --m_object.m_references;
    if (left == 0) m_object.BeginTeardown();
    return left;
}

// Alone, the object is known by its dual interface: some clients call what they created as IUnknown
// as if it were IDispatch. An outer object must get the unknown that never delegates.
IUnknown* CComLifetime::GetIdentity() noexcept {
    IUnknown* const dual = m_controlling == &m_inner ? FindInterface(__uuidof(IDispatch)) : nullptr;
    return dual ? dual : &m_inner;
}

void CComLifetime::BeginTeardown() noexcept {
    m_references = kReferencesDuringTeardown;
    // An outer object releases this one from its destructor, so it must not be called again.
    m_controlling = &m_inner;

    if (OnLastRelease() == Teardown::Now) {
        Destroy();
    } else {
        StartTeardownThread();
    }
}

// Without a thread the object is left alive, which is the lesser harm than a hang or a crash.
void CComLifetime::StartTeardownThread() noexcept {
    if (!AddLibraryReference()) return;
    if (HANDLE thread = CreateThread(nullptr, 0, RunTeardownThread, this, 0, nullptr)) {
        CloseHandle(thread);
    } else {
        FreeLibrary(GetLibraryHandle());
    }
}

DWORD WINAPI CComLifetime::RunTeardownThread(void* object) {
    const HRESULT entered = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    static_cast<CComLifetime*>(object)->Destroy();
    if (SUCCEEDED(entered)) CoUninitialize();
    FreeLibraryAndExitThread(GetLibraryHandle(), 0);
}

void CComLifetime::Destroy() noexcept {
    FinalRelease();
    delete this;
}
