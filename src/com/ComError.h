#pragma once

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

// Sets the calling thread's error object. Its source is the ProgID now registered for the class.
void SetComError(REFCLSID source, REFIID failedInterface, const wchar_t* description) noexcept;

// The exception in flight as a bare result. Called inside a `catch (...)`.
HRESULT CaughtAsHResult() noexcept;

// A base for CComObject: says that the methods of these interfaces set the error object.
template <class... Reporting>
class CComErrorSupport : public ISupportErrorInfo {
public:
    using Interface = ISupportErrorInfo;

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) final {
        return (... || (iid == __uuidof(Reporting))) ? S_OK : S_FALSE;
    }
};
