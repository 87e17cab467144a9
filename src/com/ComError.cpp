/*
 * Fills the thread's COM error object and maps caught C++ exceptions to result codes.
 */
#include "com/ComError.h"

#include <wrl/client.h>

#include <new>

using Microsoft::WRL::ComPtr;

void SetComError(REFCLSID source, REFIID failedInterface, const wchar_t* description) noexcept {
    ComPtr<ICreateErrorInfo> fields;
    ComPtr<IErrorInfo> error;
    if (SUCCEEDED(CreateErrorInfo(&fields))) {
        fields->SetGUID(failedInterface);
        fields->SetDescription(const_cast<wchar_t*>(description));
        // A class without a registered ProgID leaves the source unset. The string returned must be
        // freed here.
        if (wchar_t* progId = nullptr; SUCCEEDED(ProgIDFromCLSID(source, &progId))) {
            fields->SetSource(progId);
            CoTaskMemFree(progId);
        }
        fields.As(&error);
    }
    // Also when there is none: an older error must not pass for this one.
    SetErrorInfo(0, error.Get());
}

HRESULT CaughtAsHResult() noexcept {
    try {
        // Rethrows the current exception to sort it by type; with none in flight this would end
        // the process.
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
