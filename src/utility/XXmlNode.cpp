#include "utility/XXmlNode.h"

namespace {

template <class Named>
Named* FindByName(const std::vector<std::unique_ptr<Named>>& list, std::wstring_view name) {
    for (const auto& candidate : list) {
        if (candidate->name == name) return candidate.get();
    }
    return nullptr;
}

}  // namespace

CXXmlNode* CXXmlNode::AddChild(std::wstring_view childName, std::wstring_view childText) {
    auto child = std::make_unique<CXXmlNode>();
    child->name = childName;
    child->text = childText;
    return Adopt(std::move(child));
}

CXXmlNode* CXXmlNode::AddChildCopy(const CXXmlNode& source) {
    auto child = std::make_unique<CXXmlNode>();
    child->CopyTreeFrom(source);
    return Adopt(std::move(child));
}

CXXmlAttr* CXXmlNode::AddAttr(std::wstring_view attributeName, std::wstring_view value) {
    CXXmlAttr attribute{std::wstring(attributeName), std::wstring(value), this};
    return m_attributes.emplace_back(std::make_unique<CXXmlAttr>(std::move(attribute))).get();
}

void CXXmlNode::CopyFrom(const CXXmlNode& source) {
    if (&source == this) return;
    RemoveAll();
    name = source.name;
    text = source.text;
    type = source.type;
    parent = source.parent;
    for (const auto& attribute : source.m_attributes) AddAttr(attribute->name, attribute->value);
}

void CXXmlNode::CopyTreeFrom(const CXXmlNode& source) {
    if (&source == this) return;
    CopyFrom(source);
    for (const auto& child : source.m_children) AddChildCopy(*child);
}

void CXXmlNode::RemoveAll() {
    m_children.clear();
    m_attributes.clear();
}

CXXmlAttr* CXXmlNode::FindAttr(std::wstring_view attributeName) const {
    return FindByName(m_attributes, attributeName);
}

const wchar_t* CXXmlNode::GetAttrText(std::wstring_view attributeName) const {
    const CXXmlAttr* attribute = FindAttr(attributeName);
    return attribute ? attribute->value.c_str() : nullptr;
}

CXXmlNode* CXXmlNode::FindChild(std::wstring_view childName) const {
    return FindByName(m_children, childName);
}

const wchar_t* CXXmlNode::GetChildText(std::wstring_view childName) const {
    const CXXmlNode* child = FindChild(childName);
    return child ? child->text.c_str() : nullptr;
}

std::vector<CXXmlNode*> CXXmlNode::GetChildrenByName(std::wstring_view childName) const {
    std::vector<CXXmlNode*> matches;
    for (const auto& child : m_children) {
        if (child->name == childName) matches.push_back(child.get());
    }
    return matches;
}

CXXmlNode* CXXmlNode::Adopt(std::unique_ptr<CXXmlNode> child) {
    child->parent = this;
    return m_children.emplace_back(std::move(child)).get();
}
