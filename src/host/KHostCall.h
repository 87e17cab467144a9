#pragma once

#include <windows.h>

#include <comdef.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

// Throws a _com_error with the error object that the host left for this interface, if any.
[[noreturn]] void ThrowHostError(HRESULT result, IUnknown* object, REFIID iid);

// Calls a method of a host object. A failure, and a null object, raise a _com_error.
template <class Interface, class Method, class... Arguments>
void CallHost(const ComPtr<Interface>& object, Method method, Arguments... arguments) {
    if (!object) _com_issue_error(E_POINTER);
    const HRESULT result = (object.Get()->*method)(arguments...);
    if (FAILED(result)) ThrowHostError(result, object.Get(), __uuidof(Interface));
}

// Null when there is no object or it lacks the interface; any other failure raises a _com_error.
template <class Interface>
ComPtr<Interface> AskFor(IUnknown* object) {
    ComPtr<Interface> answer;
    const HRESULT result =
        object ? object->QueryInterface(IID_PPV_ARGS(answer.GetAddressOf())) : E_NOINTERFACE;
    if (FAILED(result) && result != E_NOINTERFACE) _com_issue_error(result);
    return answer;
}
