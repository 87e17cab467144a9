#pragma once

#include <span>

#include "com/ComClassFactory.h"
#include "com/ComRegistrar.h"
#include "com/ComTypeLibrary.h"

// A script is named by the number of its REGISTRY resource, which holds ASCII text.

struct SComApplication {
    const wchar_t* appId;
    WORD script;
};

struct SComClass {
    CLSID clsid;
    WORD script;
    CComClassFactory factory;
};

// What the exports of an in-process server do. It can be built at compile time and holds nothing
// that needs a lock or a release, so loading and unloading the library cannot fail or wait on it.
class CComModule {
public:
    // The type library is the library's first TYPELIB resource.
    constexpr CComModule(const SComApplication& application, const SComTypeLibrary& typeLibrary,
                         std::span<SComClass> classes)
        : m_application(application), m_typeLibrary(typeLibrary), m_classes(classes) {}

    static HRESULT CanUnloadNow() noexcept;
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const noexcept;

    // Both stop at the first failure and undo nothing. Scripts may use %MODULE% and %APPID%.
    HRESULT RegisterServer() const noexcept;
    HRESULT UnregisterServer() const noexcept;

private:
    HRESULT RunScript(WORD script, ComScriptMode mode) const noexcept;
    HRESULT RunClassScripts(ComScriptMode mode) const noexcept;

    SComApplication m_application;
    SComTypeLibrary m_typeLibrary;
    std::span<SComClass> m_classes;
};
