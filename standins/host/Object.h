#pragma once

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include <atomic>
#include <source_location>

#include "standins/host/Checks.h"
#include "standins/host/Steering.h"

namespace host {

using Microsoft::WRL::ComPtr;

// The life of a COM object, which begins with one reference. After its last release the emptied
// object is kept for a while, so that a late call is a complaint instead of a chance crash.
class Lifetime {
public:
    using Where = std::source_location;

    Lifetime() { ++liveObjects; }
    virtual ~Lifetime() = default;

    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    ULONG Retain();
    ULONG Drop();

    // Runs the body of a method, and turns what it throws into a complaint or a result.
    template <class Body>
    HRESULT Serve(const Body& body, Where where = Where::current()) const try {
        Require(m_references != 0, "a call after the last release");
        body();
        return S_OK;
    } catch (...) {
        return ResultOfException(where);
    }

    HRESULT Reserved(Where where = Where::current()) const {
        return Serve([] { Require(false, "a reserved slot"); }, where);
    }

protected:
    // Lets go of all that the object holds.
    virtual void Empty() {}

    // The free-threaded marshaler, through which every apartment gets the object itself.
    HRESULT QueryMarshaler(IUnknown* outer, void** result);

private:
    static HRESULT ResultOfException(Where where);

    std::atomic<ULONG> m_references = 1;
    ComPtr<IUnknown> m_marshaler;
};

// IUnknown for an object with one interface, which extends the given bases.
template <class Interface, class... Bases>
class Object : public Interface, public Lifetime {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        *result = nullptr;
        if (iid == __uuidof(Interface) || iid == IID_IUnknown ||
            ((iid == __uuidof(Bases)) || ...)) {
            *result = static_cast<Interface*>(this);
            Retain();
            return S_OK;
        }
        return iid == IID_IMarshal ? QueryMarshaler(this, result) : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return Retain(); }
    STDMETHODIMP_(ULONG) Release() override { return Drop(); }
};

// The IDispatch slots of a dual interface. Nothing calls the stand-in by name.
template <class Interface>
class EarlyBound : public Interface {
public:
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        return E_NOTIMPL;
    }
};

template <class Interface, class... Bases>
using DualObject = EarlyBound<Object<Interface, IDispatch, Bases...>>;

// Each returns the new object's one reference.
IUnknown* NewItem();
IUnknown* NewCollection();
IUnknown* NewDispatcher();

}  // namespace host
