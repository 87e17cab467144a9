#include "com/ComModule.h"

#include <wrl/client.h>

#include "com/ComError.h"
#include "com/ComLibrary.h"
#include "com/ComModuleLock.h"

namespace {

// What is registered must not depend on the language of the user who registers it.
class CSystemLocaleScope {
public:
    CSystemLocaleScope() { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
    ~CSystemLocaleScope() { SetThreadLocale(m_saved); }

    CSystemLocaleScope(const CSystemLocaleScope&) = delete;
    CSystemLocaleScope& operator=(const CSystemLocaleScope&) = delete;

private:
    const LCID m_saved = GetThreadLocale();
};

HRESULT RegisterOwnTypeLibrary() noexcept try {
    std::wstring path;
    Microsoft::WRL::ComPtr<ITypeLib> library;
    HRESULT result = GetLibraryPath(path);
    if (SUCCEEDED(result)) result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
    if (FAILED(result)) return result;

    std::wstring helpFolder = path.substr(0, path.rfind(L'\\'));
    return RegisterTypeLib(library.Get(), path.data(), helpFolder.data());
} catch (...) {
    return CaughtAsHResult();
}

HRESULT UnregisterTypeLibrary(const SComTypeLibrary& library) {
    return UnRegisterTypeLib(library.id, library.majorVersion, library.minorVersion, library.locale,
                             SYS_WIN32);
}

}  // namespace

HRESULT CComModule::CanUnloadNow() noexcept {
    return CComModuleLock::IsLocked() ? S_FALSE : S_OK;
}

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) const noexcept {
    if (!object) return E_POINTER;
    *object = nullptr;
    for (SComClass& served : m_classes) {
        if (served.clsid == clsid) return served.factory.QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CComModule::RegisterServer() const noexcept {
    const CSystemLocaleScope locale;
    HRESULT result = RunScript(m_application.script, ComScriptMode::Register);
    if (SUCCEEDED(result)) result = RunClassScripts(ComScriptMode::Register);
    if (SUCCEEDED(result)) result = RegisterOwnTypeLibrary();
    return result;
}

HRESULT CComModule::UnregisterServer() const noexcept {
    const CSystemLocaleScope locale;
    HRESULT result = RunClassScripts(ComScriptMode::Remove);
    if (SUCCEEDED(result)) result = UnregisterTypeLibrary(m_typeLibrary);
    if (SUCCEEDED(result)) result = RunScript(m_application.script, ComScriptMode::Remove);
    return result;
}

HRESULT CComModule::RunScript(WORD script, ComScriptMode mode) const noexcept try {
    std::wstring path;
    std::string_view text;
    HRESULT result = GetLibraryPath(path);
    if (SUCCEEDED(result)) result = FindLibraryResource(L"REGISTRY", script, text);
    if (FAILED(result)) return result;

    return RunRegistryScript(std::wstring(text.begin(), text.end()),
                             {{L"MODULE", path}, {L"APPID", m_application.appId}}, mode);
} catch (...) {
    return CaughtAsHResult();
}

HRESULT CComModule::RunClassScripts(ComScriptMode mode) const noexcept {
    for (const SComClass& served : m_classes) {
        if (const HRESULT result = RunScript(served.script, mode); FAILED(result)) return result;
    }
    return S_OK;
}
