#include "kfilesystemtransfer/KFileSystemUtils.h"

#include <msxml2.h>

#include "utility/XBstr.h"
#include "utility/XCOMUtilities.h"
#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

ComPtr<IXMLDOMDocument2> CKFileSystemUtils::GetCapabilityObject(CXTelaCore& core,
                                                                const std::wstring& serialNumber,
                                                                std::wstring capability) try {
    if (capability.empty()) {
        capability = core.GetFileSystem(serialNumber, kTelaAnyMedium).GetCapabilityObject();
    }
    // Leaves out the declaration and the document type, which would send the parser to fetch it.
    capability.erase(0, capability.find(L"<Capability"));

    ComPtr<IXMLDOMDocument2> document;
    CheckHResult(
        CXCOMUtils::CreateObject(CLSID_DOMDocument30, L"MSXML2::DOMDocument30")
            .CopyTo(IID_IXMLDOMDocument2, reinterpret_cast<void**>(document.GetAddressOf())));
    CheckHResult(document->setProperty(MakeBstr(L"SelectionLanguage").get(), _variant_t(L"XPath")));

    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(MakeBstr(capability).get(), &loaded);
    if (!loaded) throw CXException(XErrorCode::Undefined);
    return document;
} catch (...) {
    RethrowTraced();
}
