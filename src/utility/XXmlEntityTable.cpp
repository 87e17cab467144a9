#include "utility/XXmlEntityTable.h"

#include <algorithm>

namespace {

constexpr size_t kMaxReferenceLength = 10;

}  // namespace

const CXXmlEntityTable g_XmlEntityTable{
    {L'&', L"&amp;"}, {L'"', L"&quot;"}, {L'\'', L"&apos;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"},
};

std::wstring CXXmlEntityTable::Decode(std::wstring_view text) const {
    std::wstring decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        const CXXmlEntity* entity = FindReferenceAtStart(text);
        decoded += entity ? entity->character : text.front();
        text.remove_prefix(entity ? entity->reference.size() : 1);
    }
    return decoded;
}

std::wstring CXXmlEntityTable::Encode(std::wstring_view text) const {
    const auto count = std::ranges::count_if(text, [this](wchar_t c) { return FindCharacter(c); });
    if (count == 0) return std::wstring(text);

    std::wstring encoded;
    encoded.reserve(text.size() + count * kMaxReferenceLength);
    for (const wchar_t& character : text) {
        const CXXmlEntity* entity = FindCharacter(character);
        encoded += entity ? entity->reference : std::wstring_view(&character, 1);
    }
    return encoded;
}

const CXXmlEntity* CXXmlEntityTable::FindCharacter(wchar_t character) const {
    const auto found = std::ranges::find(m_entities, character, &CXXmlEntity::character);
    return found == m_entities.end() ? nullptr : &*found;
}

const CXXmlEntity* CXXmlEntityTable::FindReferenceAtStart(std::wstring_view text) const {
    const auto found = std::ranges::find_if(m_entities, [text](const CXXmlEntity& entity) {
        return !entity.reference.empty() && text.starts_with(entity.reference);
    });
    return found == m_entities.end() ? nullptr : &*found;
}
