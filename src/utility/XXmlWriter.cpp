#include <algorithm>

#include "utility/XXmlNode.h"

namespace {

std::wstring Encoded(const std::wstring& text, const CXXmlWriteOptions& options) {
    return options.encode && options.entityTable ? options.entityTable->Encode(text) : text;
}

// Appends a whole tree to one buffer.
class CXXmlWriter {
public:
    CXXmlWriter(const CXXmlWriteOptions& options, std::wstring& out)
        : m_options(options), m_out(out) {}

    void Write(const CXXmlNode& node, int depth) {
        BreakLine(depth);
        switch (node.type) {
            case XXmlNodeType::Element:
                WriteElement(node, depth);
                break;
            case XXmlNodeType::ProcessingInstruction:
                OpenTag(L"<?", node);
                m_out += L"?>";
                break;
            case XXmlNodeType::Comment:
                m_out.append(L"<!--").append(node.text).append(L"-->");
                break;
            case XXmlNodeType::CData:
                m_out.append(L"<![CDATA[").append(node.text).append(L"]]>");
                break;
            case XXmlNodeType::Document:
                for (const auto& child : node.GetChildren()) Write(*child, depth);
                break;
        }
    }

private:
    void WriteElement(const CXXmlNode& node, int depth) {
        const bool hasChildren = node.GetChildCount() > 0;
        OpenTag(L"<", node);
        if (!hasChildren && node.text.empty()) {
            m_out += L"/>";
            return;
        }
        m_out += L'>';
        for (const auto& child : node.GetChildren()) Write(*child, depth + 1);
        if (hasChildren && !node.text.empty()) BreakLine(depth + 1);
        m_out += Encoded(node.text, m_options);
        if (hasChildren) BreakLine(depth);
        m_out.append(L"</").append(node.name).append(L">");
    }

    void OpenTag(std::wstring_view opening, const CXXmlNode& node) {
        m_out.append(opening).append(node.name);
        if (!node.GetAttributes().empty()) m_out += L' ';
        for (const auto& attribute : node.GetAttributes()) m_out += attribute->ToText(m_options);
    }

    void BreakLine(int depth) {
        if (m_options.lineBreaks) m_out.append(L"\r\n").append(std::max(depth, 0), L'\t');
    }

    const CXXmlWriteOptions& m_options;
    std::wstring& m_out;
};

}  // namespace

std::wstring CXXmlAttr::ToText(const CXXmlWriteOptions& options) const {
    return name + L'=' + options.quote + Encoded(value, options) + options.quote + L' ';
}

std::wstring CXXmlNode::ToText(const CXXmlWriteOptions& options) const {
    std::wstring xml;
    CXXmlWriter(options, xml).Write(*this, options.depth);
    return xml;
}
