#include "standins/client/Outcome.h"

#include <msxml2.h>

namespace client {
namespace {

using Node = ComPtr<IXMLDOMNode>;

ComPtr<IXMLDOMDocument> LoadXml(const std::wstring& xml) {
    CLSID documentClass;
    Check(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &documentClass), "Finding MSXML");
    ComPtr<IXMLDOMDocument> document;
    Check(CoCreateInstance(documentClass, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                           &document),
          "Creating an XML document");
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(_bstr_t(xml.c_str()), &loaded);
    Check(loaded ? S_OK : E_INVALIDARG, "Reading error XML");
    return document;
}

ErrorEntry ReadEntry(IXMLDOMNode& element) {
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    Check(element.get_attributes(&attributes), "get_attributes");

    ErrorEntry entry{};
    for (Node attribute; attributes->nextNode(attribute.ReleaseAndGetAddressOf()) == S_OK;) {
        BSTR name = nullptr;
        Check(attribute->get_nodeName(&name), "get_nodeName");
        std::wstring& text = entry.attributes[TakeText(name)];
        _variant_t value;
        Check(attribute->get_nodeValue(&value), "get_nodeValue");
        text = TakeText(value.Detach().bstrVal);
    }
    entry.code = static_cast<std::int32_t>(std::stoll(entry.attributes[L"errorcode"], nullptr, 0));
    entry.description = entry.attributes[L"description"];
    return entry;
}

}  // namespace

Outcome Outcome::Of(HRESULT result) {
    Outcome outcome{result};
    ComPtr<IErrorInfo> error;
    if (FAILED(result) && GetErrorInfo(0, &error) == S_OK) {
        BSTR text = nullptr;
        if (SUCCEEDED(error->GetDescription(&text))) outcome.errorXml = TakeText(text);
        if (SUCCEEDED(error->GetSource(&text))) outcome.errorSource = TakeText(text);
        error->GetGUID(&outcome.errorInterface);
    }
    return outcome;
}

std::vector<ErrorEntry> ErrorEntries(const std::wstring& errorXml) {
    ComPtr<IXMLDOMNodeList> elements;
    Check(LoadXml(errorXml)->selectNodes(_bstr_t(L"/error/errorentry"), &elements), "selectNodes");

    std::vector<ErrorEntry> entries;
    for (Node element; elements->nextNode(element.ReleaseAndGetAddressOf()) == S_OK;) {
        entries.push_back(ReadEntry(*element.Get()));
    }
    return entries;
}

std::wstring ErrorMessage(const std::wstring& errorXml) {
    std::wstring message;
    for (const ErrorEntry& entry : ErrorEntries(errorXml)) {
        if (!entry.IsTrace()) message = entry.description;
    }
    return message;
}

}  // namespace client
