#pragma once

#include <windows.h>

#include <objbase.h>

#include <atomic>

#include "com/ComModuleLock.h"

// Identity and life cycle of a COM object, plain or aggregated. Classes derive from CComObject.
class CComLifetime {
public:
    CComLifetime(const CComLifetime&) = delete;
    CComLifetime& operator=(const CComLifetime&) = delete;

    // Finishes a new object and asks it for an interface. On any failure the object is torn down.
    HRESULT Activate(IUnknown* outer, REFIID iid, void** object) noexcept;

protected:
    enum class Teardown { Now, OnAnotherThread };

    CComLifetime() = default;
    virtual ~CComLifetime() = default;

    // A failure becomes the result of the creation.
    virtual HRESULT FinalConstruct() noexcept { return S_OK; }

    // Runs on the thread that gave up the last reference. An object that would wait for this very
    // thread in FinalRelease answers OnAnotherThread: FinalRelease and the destructor then run on a
    // new thread in the multithreaded apartment, and the library stays loaded until they are done.
    virtual Teardown OnLastRelease() noexcept { return Teardown::Now; }

    // Runs once before the destructor, also after a failed FinalConstruct.
    virtual void FinalRelease() noexcept {}

    // The outer object while there is one, else the object itself.
    IUnknown& GetControllingUnknown() const { return *m_controlling; }

private:
    // The one IUnknown of the object that never delegates.
    class CInnerUnknown final : public IUnknown {
    public:
        explicit CInnerUnknown(CComLifetime& object) : m_object(object) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

    private:
        CComLifetime& m_object;
    };

    // The interface map. Adds no reference; null for an interface that the object lacks.
    virtual IUnknown* FindInterface(REFIID iid) noexcept = 0;
    IUnknown* GetIdentity() noexcept;

    void BeginTeardown() noexcept;
    void StartTeardownThread() noexcept;
    static DWORD WINAPI RunTeardownThread(void* object);
    void Destroy() noexcept;

    CComModuleLock m_moduleLock;
    CInnerUnknown m_inner{*this};
    std::atomic<IUnknown*> m_controlling = &m_inner;
    std::atomic<ULONG> m_references = 1;  // The first one is Activate's.
};
