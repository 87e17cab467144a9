#pragma once

#include <windows.h>

#include <comdef.h>
#include <wrl/client.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace client {

using Microsoft::WRL::ComPtr;

// A COM call that was expected to succeed and did not.
class ComError : public std::runtime_error {
public:
    ComError(std::string_view action, HRESULT failure);

    HRESULT result;
};

inline void Check(HRESULT result, std::string_view action) {
    if (FAILED(result)) throw ComError(action, result);
}

template <class Interface>
ComPtr<Interface> CreateObject(const CLSID& classId) {
    ComPtr<Interface> object;
    Check(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)),
          "CoCreateInstance");
    return object;
}

// Null for null.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object) {
    ComPtr<Interface> found;
    if (object) Check(object->QueryInterface(IID_PPV_ARGS(&found)), "QueryInterface");
    return found;
}

// What is passed for an optional argument that is left out.
inline _variant_t Missing() {
    return _variant_t(DISP_E_PARAMNOTFOUND, VT_ERROR);
}

// The object in a VT_UNKNOWN or a VT_DISPATCH; null for VT_EMPTY.
IUnknown* ObjectIn(const VARIANT& value);

// Frees the BSTR.
std::wstring TakeText(BSTR text);

}  // namespace client
