#include "utility/XCOMUtilities.h"

#include <ole2.h>

#include "utility/XCatchChain.h"
#include "utility/XGUID.h"
#include "utility/XSystemError.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr DWORD kOutOfProcess = CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

HRESULT CreateRunning(const CLSID& clsid, DWORD context, ComPtr<IUnknown>& object) {
    ComPtr<IUnknown> created;
    HRESULT result = CoCreateInstance(clsid, nullptr, context, IID_PPV_ARGS(&created));
    if (SUCCEEDED(result)) result = OleRun(created.Get());
    return SUCCEEDED(result) ? created.As(&object) : result;
}

}  // namespace

ComPtr<IUnknown> CXCOMUtils::CreateObject(const CLSID& clsid, const wchar_t* name,
                                          DWORD context) try {
    ComPtr<IUnknown> object;
    const HRESULT result = context & kOutOfProcess
                               ? CreateRunning(clsid, context, object)
                               : CoCreateInstance(clsid, nullptr, context, IID_PPV_ARGS(&object));
    if (SUCCEEDED(result)) return object;

    CXException error = SystemError(result);
    error.AddParameter(L"ClassID", CXGUID::GUIDToString(clsid, true));
    if (name) error.AddParameter(L"ProgID", name);
    throw error;
} catch (...) {
    RethrowTraced();
}
