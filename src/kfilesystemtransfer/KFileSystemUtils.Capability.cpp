#include "kfilesystemtransfer/KFileSystemUtils.h"

#include <msxml2.h>

#include "utility/XBstr.h"
#include "utility/XCOMUtilities.h"
#include "utility/XCatchChain.h"
#include "utility/XSystemError.h"

// The headers declare both identifiers, but no library of the compiler defines them.
__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933BF95, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98,
                0x3E, 0x60)

namespace {

constexpr CLSID kDomDocument30{
    0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};

}  // namespace

ComPtr<IXMLDOMDocument2> CKFileSystemUtils::GetCapabilityObject(CXTelaCore& core,
                                                                const std::wstring& serialNumber,
                                                                std::wstring capability) try {
    if (capability.empty()) {
        capability = core.GetFileSystem(serialNumber, kTelaAnyMedium).GetCapabilityObject();
    }
    // Leaves out the declaration and the document type, which would send the parser to fetch it.
    capability.erase(0, capability.find(L"<Capability"));

    ComPtr<IXMLDOMDocument2> document;
    CheckHResult(CXCOMUtils::CreateObject(kDomDocument30, L"MSXML2::DOMDocument30").As(&document));
    CheckHResult(document->setProperty(MakeBstr(L"SelectionLanguage").get(), _variant_t(L"XPath")));

    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(MakeBstr(capability).get(), &loaded);
    if (!loaded) throw CXException(XErrorCode::Undefined);
    return document;
} catch (...) {
    RethrowTraced();
}
