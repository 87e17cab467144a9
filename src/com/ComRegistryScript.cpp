#include "com/ComRegistryScript.h"

#include <algorithm>

#include "com/ComError.h"

namespace {

constexpr std::wstring_view kWhiteSpace = L" \t\r\n";
constexpr size_t kNone = std::wstring_view::npos;

struct SMalformedScript {};

class CScriptParser {
public:
    CScriptParser(std::wstring_view script, const ComReplacements& replacements)
        : m_rest(script), m_replacements(replacements) {}

    std::vector<SComRegistryTree> ReadTrees() {
        std::vector<SComRegistryTree> trees;
        while (!PeekWord().empty()) {
            const HKEY root = ReadRoot();
            SComRegistryKey top;
            Expect(L"{");
            ReadBody(top);
            if (!top.values.empty()) throw SMalformedScript();
            trees.push_back({root, std::move(top.subkeys)});
        }
        return trees;
    }

private:
    HKEY ReadRoot() {
        if (Accept(L"HKCR")) return HKEY_CLASSES_ROOT;
        Expect(L"HKLM");
        return HKEY_LOCAL_MACHINE;
    }

    // Up to and including the closing brace.
    void ReadBody(SComRegistryKey& key) {
        while (!Accept(L"}")) {
            if (Accept(L"val")) {
                std::wstring name = ReadText();
                Expect(L"=");
                key.values.push_back({std::move(name), ReadValue()});
            } else {
                key.subkeys.push_back(ReadKey());
            }
        }
    }

    SComRegistryKey ReadKey() {
        SComRegistryKey key;
        if (Accept(L"NoRemove")) {
            key.mark = SComRegistryKey::Mark::NoRemove;
        } else if (Accept(L"ForceRemove")) {
            key.mark = SComRegistryKey::Mark::ForceRemove;
        }
        key.name = ReadText();
        // The registry takes an empty name for the parent, which a removal would then delete.
        if (key.name.empty()) throw SMalformedScript();
        if (Accept(L"=")) key.values.push_back({L"", ReadValue()});
        if (Accept(L"{")) ReadBody(key);
        return key;
    }

    std::wstring ReadValue() {
        Expect(L"s");
        return ReadText();
    }

    std::wstring ReadText() {
        const std::wstring_view word = PeekWord();
        if (word.empty()) throw SMalformedScript();
        if (word.starts_with(L'\'')) return Replace(ReadQuoted());
        m_rest.remove_prefix(word.size());
        return Replace(word);
    }

    std::wstring ReadQuoted() {
        std::wstring text;
        for (;;) {
            const size_t close = m_rest.find(L'\'', 1);
            if (close == kNone) throw SMalformedScript();
            text += m_rest.substr(1, close - 1);
            m_rest.remove_prefix(close + 1);
            if (!m_rest.starts_with(L'\'')) return text;
            text += L'\'';
        }
    }

    std::wstring Replace(std::wstring_view text) const {
        std::wstring replaced;
        for (size_t open = text.find(L'%'); open != kNone; open = text.find(L'%')) {
            const size_t close = text.find(L'%', open + 1);
            if (close == kNone) throw SMalformedScript();
            replaced += text.substr(0, open);
            replaced += Replacement(text.substr(open + 1, close - open - 1));
            text.remove_prefix(close + 1);
        }
        return replaced += text;
    }

    std::wstring_view Replacement(std::wstring_view name) const {
        if (name.empty()) return L"%";
        const auto found = m_replacements.find(name);
        if (found == m_replacements.end()) throw SMalformedScript();
        return found->second;
    }

    // Empty at the end of the script.
    std::wstring_view PeekWord() {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kWhiteSpace), m_rest.size()));
        return m_rest.substr(0, m_rest.find_first_of(kWhiteSpace));
    }

    bool Accept(std::wstring_view word) {
        if (PeekWord() != word) return false;
        m_rest.remove_prefix(word.size());
        return true;
    }

    void Expect(std::wstring_view word) {
        if (!Accept(word)) throw SMalformedScript();
    }

    std::wstring_view m_rest;
    const ComReplacements& m_replacements;
};

}  // namespace

HRESULT ParseRegistryScript(std::wstring_view script, const ComReplacements& replacements,
                            std::vector<SComRegistryTree>& trees) noexcept try {
    trees = CScriptParser(script, replacements).ReadTrees();
    return S_OK;
} catch (const SMalformedScript&) {
    return E_INVALIDARG;
} catch (...) {
    return CaughtAsHResult();
}
