#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utility/XXmlEntityTable.h"

class CXXmlNode;

enum class XXmlNodeType { Element, ProcessingInstruction, Comment, CData, Document };

enum class XXmlError {
    None,
    StartTagNotClosed,
    EndTagNotClosed,
    EndTagMismatch,
    BadAttribute,
    TooDeep,
};

// The settings of a parse, and the first error that it met.
struct CXXmlParseInfo {
    bool trim = false;
    bool decode = true;
    const CXXmlEntityTable* entityTable = &g_XmlEntityTable;
    wchar_t escape = 0;  // 0: none
    bool lenientEndTags = false;

    bool failed = false;
    const wchar_t* errorPosition = nullptr;
    XXmlError errorCode = XXmlError::None;
    std::wstring errorText;
};

struct CXXmlWriteOptions {
    bool lineBreaks = true;
    bool encode = true;
    wchar_t quote = L'"';
    const CXXmlEntityTable* entityTable = &g_XmlEntityTable;
    int depth = 0;
};

inline const CXXmlParseInfo g_XmlDefaultParseInfo{.escape = L'\\'};
inline constexpr CXXmlWriteOptions g_XmlDefaultWriteOptions;

struct CXXmlAttr {
    std::wstring ToText(const CXXmlWriteOptions& options) const;

    std::wstring name;
    std::wstring value;
    CXXmlNode* owner = nullptr;
};

// A node of a small XML tree. It owns its children and attributes, and belongs to one thread at a
// time. Names are compared exactly.
class CXXmlNode {
public:
    using Children = std::vector<std::unique_ptr<CXXmlNode>>;
    using Attributes = std::vector<std::unique_ptr<CXXmlAttr>>;

    CXXmlNode() = default;
    CXXmlNode(const CXXmlNode&) = delete;
    CXXmlNode& operator=(const CXXmlNode&) = delete;

    // Reads one element into this node and returns where it stopped, or null. The parser is
    // lenient: malformed text ends the parse, is recorded in `info`, and leaves what was read.
    const wchar_t* Parse(const wchar_t* xml, CXXmlParseInfo& info);
    std::wstring ToText(const CXXmlWriteOptions& options) const;

    CXXmlNode* AddChild(std::wstring_view childName, std::wstring_view childText);
    CXXmlNode* AddChildCopy(const CXXmlNode& source);
    CXXmlAttr* AddAttr(std::wstring_view attributeName, std::wstring_view value);
    // Takes everything of the source but its children.
    void CopyFrom(const CXXmlNode& source);
    void CopyTreeFrom(const CXXmlNode& source);
    void RemoveAll();

    // Each gives the first match, or null.
    CXXmlAttr* FindAttr(std::wstring_view attributeName) const;
    const wchar_t* GetAttrText(std::wstring_view attributeName) const;
    CXXmlNode* FindChild(std::wstring_view childName) const;
    const wchar_t* GetChildText(std::wstring_view childName) const;

    std::vector<CXXmlNode*> GetChildrenByName(std::wstring_view childName) const;
    size_t GetChildCount() const { return m_children.size(); }
    const Children& GetChildren() const { return m_children; }
    const Attributes& GetAttributes() const { return m_attributes; }

    std::wstring name;
    std::wstring text;
    CXXmlNode* parent = nullptr;
    XXmlNodeType type = XXmlNodeType::Element;

private:
    friend class CXXmlParser;

    CXXmlNode* Adopt(std::unique_ptr<CXXmlNode> child);

    Children m_children;
    Attributes m_attributes;
};
