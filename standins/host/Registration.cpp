#include <windows.h>

#include <olectl.h>

#include <iterator>
#include <string>

#include "standins/host/Classes.h"

namespace host {
namespace {

// The numbers of the TYPELIB resources. KTransfer holds copies of the interfaces of KItems, and
// an interface belongs to the library that was registered last.
constexpr const wchar_t* kTypeLibraries[] = {L"3", L"2", L"1"};

std::wstring ServerPath() {
    wchar_t path[MAX_PATH];
    return {path, GetModuleFileNameW(GetModuleHandleW(kServerName), path, std::size(path))};
}

std::wstring KeyOf(const Class& served) {
    wchar_t id[sizeof "{00000000-0000-0000-0000-000000000000}"];
    StringFromGUID2(served.id, id, std::size(id));
    return std::wstring(L"CLSID\\") + id;
}

void WriteText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
    Check(HRESULT_FROM_WIN32(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ,
                                             text.c_str(), (text.size() + 1) * sizeof text[0])));
}

ComPtr<ITypeLib> LoadTypeLibrary(const std::wstring& path) {
    ComPtr<ITypeLib> library;
    Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library));
    return library;
}

void Register() {
    for (const Class& each : kClasses) {
        const std::wstring key = KeyOf(each) + L"\\InprocServer32";
        WriteText(key, nullptr, ServerPath());
        WriteText(key, L"ThreadingModel", L"Both");
    }
    for (const wchar_t* const number : kTypeLibraries) {
        std::wstring path = ServerPath() + L'\\' + number;
        Check(RegisterTypeLib(LoadTypeLibrary(path).Get(), path.data(), nullptr));
    }
}

// What is not registered is passed over.
void Unregister() {
    for (const Class& each : kClasses) RegDeleteTreeW(HKEY_CLASSES_ROOT, KeyOf(each).c_str());
    for (const wchar_t* const number : kTypeLibraries) {
        const ComPtr<ITypeLib> library = LoadTypeLibrary(ServerPath() + L'\\' + number);
        TLIBATTR* about = nullptr;
        Check(library->GetLibAttr(&about));
        UnRegisterTypeLib(about->guid, about->wMajorVerNum, about->wMinorVerNum, about->lcid,
                          about->syskind);
        library->ReleaseTLibAttr(about);
    }
}

HRESULT ResultOf(void (*step)()) try {
    step();
    return S_OK;
} catch (const Failure& failure) {
    return failure.result;
}

}  // namespace
}  // namespace host

STDAPI DllRegisterServer() {
    return host::ResultOf(host::Register);
}

STDAPI DllUnregisterServer() {
    return host::ResultOf(host::Unregister);
}
