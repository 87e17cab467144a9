#include <windows.h>

#include <objbase.h>

#include "standins/host/Classes.h"

namespace host {
namespace {

// Hands a new object out under the interface that was asked for.
HRESULT HandOut(IUnknown* created, REFIID iid, void** result) {
    const HRESULT found = created->QueryInterface(iid, result);
    created->Release();
    return found;
}

// Made anew for each request, so that one that is never released shows as a live object.
class ClassObject final : public Object<IClassFactory> {
public:
    explicit ClassObject(const Class& served) : m_class(served) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** result) override {
        return Serve([&] {
            ClearResult(result);
            if (outer) throw Failure{CLASS_E_NOAGGREGATION};
            Check(Admit({.method = m_class.creation, .iid = &iid}));
            Check(HandOut(m_class.create(), iid, result));
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        return Serve([&] { liveObjects += lock ? 1 : -1; });
    }

private:
    const Class& m_class;
};

}  // namespace
}  // namespace host

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (const host::Class& each : host::kClasses) {
        if (each.id != rclsid) continue;
        const HRESULT admitted = host::Admit({host::Method::GetClassObject});
        return FAILED(admitted) ? admitted : host::HandOut(new host::ClassObject(each), riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() {
    return host::liveObjects == 0 ? S_OK : S_FALSE;
}
