#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct CXXmlEntity {
    wchar_t character;
    std::wstring_view reference;
};

// The entity references that a parse or a write replaces. The first matching entry wins.
class CXXmlEntityTable {
public:
    CXXmlEntityTable(std::initializer_list<CXXmlEntity> entities) : m_entities(entities) {}

    std::wstring Decode(std::wstring_view text) const;
    std::wstring Encode(std::wstring_view text) const;

private:
    const CXXmlEntity* FindCharacter(wchar_t character) const;
    const CXXmlEntity* FindReferenceAtStart(std::wstring_view text) const;

    std::vector<CXXmlEntity> m_entities;
};

// The five entities that XML predefines.
extern const CXXmlEntityTable g_XmlEntityTable;
