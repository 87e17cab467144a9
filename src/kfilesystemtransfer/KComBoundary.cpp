#include "kfilesystemtransfer/KComBoundary.h"

#include "com/ComError.h"
#include "utility/XCatchChain.h"

HRESULT ReportComError(REFCLSID source, REFIID failedInterface, Here where) noexcept try {
    SetComError(source, failedInterface, CaptureTraced(where).ToXML().c_str());
    return XE_EXCEPTION_XML;
} catch (...) {
    // There is no memory left to describe the error, and an older one must not pass for it.
    SetErrorInfo(0, nullptr);
    return CaughtAsHResult();
}
