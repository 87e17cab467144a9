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

std::vector<Node> Select(IXMLDOMNode& parent, const wchar_t* path) {
    ComPtr<IXMLDOMNodeList> list;
    Check(parent.selectNodes(_bstr_t(path), &list), "selectNodes");
    std::vector<Node> nodes;
    for (Node node; list->nextNode(node.ReleaseAndGetAddressOf()) == S_OK;) nodes.push_back(node);
    return nodes;
}

ErrorEntry ReadEntry(IXMLDOMNode& element) {
    ErrorEntry entry{};
    for (const Node& child : Select(element, L"*")) {
        BSTR text = nullptr;
        Check(child->get_nodeName(&text), "get_nodeName");
        const std::wstring name = TakeText(text);
        Check(child->get_text(&text), "get_text");
        entry.attributes.emplace(name, TakeText(text));
    }
    entry.code = std::stoi(entry.attributes[L"errorcode"]);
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
    const ComPtr<IXMLDOMDocument> document = LoadXml(errorXml);
    std::vector<ErrorEntry> entries;
    for (const Node& element : Select(*document.Get(), L"/error/errorentry")) {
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
