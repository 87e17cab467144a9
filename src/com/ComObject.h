#pragma once

#include <type_traits>
#include <utility>

#include "com/ComError.h"
#include "com/ComLifetime.h"

// The base of a COM class. Its arguments are the class's interface map:
//
//     class CThing final : public CComObject<IThing, CComErrorSupport<IThing>> { ... };
//
// Each is an interface, or a class that implements one and names it `Interface`. IDispatch leads to
// the first dual interface. Objects are made by CreateComObject and may be used on any thread.
template <class... Bases>
class CComObject : public CComLifetime, public Bases... {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) final {
        return GetControllingUnknown().QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() final { return GetControllingUnknown().AddRef(); }
    STDMETHODIMP_(ULONG) Release() final { return GetControllingUnknown().Release(); }

private:
    IUnknown* FindInterface(REFIID iid) noexcept final {
        IUnknown* found = nullptr;
        (void)(... || (found = MatchInterface<Bases>(this, iid)));
        return found;
    }

    template <class Base>
    static IUnknown* MatchInterface(Base* base, REFIID iid) {
        if constexpr (requires { typename Base::Interface; }) {
            return MatchInterface<typename Base::Interface>(base, iid);
        } else {
            const bool asDispatch =
                std::is_base_of_v<IDispatch, Base> && iid == __uuidof(IDispatch);
            return asDispatch || iid == __uuidof(Base) ? base : nullptr;
        }
    }
};

// Makes an object, aggregated when there is an outer one, and hands out one of its interfaces.
template <class Class, class... Arguments>
HRESULT CreateComObject(IUnknown* outer, REFIID iid, void** object,
                        Arguments&&... arguments) noexcept try {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && iid != __uuidof(IUnknown)) return CLASS_E_NOAGGREGATION;
    return (new Class(std::forward<Arguments>(arguments)...))->Activate(outer, iid, object);
} catch (...) {
    return CaughtAsHResult();
}
