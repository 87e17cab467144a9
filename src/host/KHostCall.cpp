#include "host/KHostCall.h"

void ThrowHostError(HRESULT result, IUnknown* object, REFIID iid) {
    ComPtr<ISupportErrorInfo> support;
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(support.GetAddressOf()))) &&
        support->InterfaceSupportsErrorInfo(iid) == S_OK) {
        GetErrorInfo(0, info.GetAddressOf());
    }
    throw _com_error(result, info.Detach());
}
