#include <cwchar>

#include "utility/XText.h"
#include "utility/XXmlNode.h"

namespace {

// The text may come from a phone, and every level takes a frame of the host's stack.
constexpr int kMaxDepth = 256;

struct SMarkup {
    std::wstring_view opening;
    std::wstring_view closing;
    const wchar_t* nodeName;  // null: skipped
    XXmlNodeType type;
};

constexpr SMarkup kMarkups[] = {
    {L"<?", L"?>", nullptr, XXmlNodeType::ProcessingInstruction},
    {L"<!--", L"-->", L"#COMMENT", XXmlNodeType::Comment},
    {L"<![CDATA[", L"]]>", L"#CDATA", XXmlNodeType::CData},
};

bool StartsWith(const wchar_t* at, std::wstring_view prefix) {
    return EqualsAsciiNoCase({at, wcsnlen(at, prefix.size())}, prefix);
}

const wchar_t* SkipWhiteSpace(const wchar_t* at) {
    while (kWhiteSpace.find(*at) != std::wstring_view::npos) ++at;
    return at;
}

// An element's name ends at the white space that an end tag skips before its name, or at the end
// of the start tag. Null when the text ends first.
const wchar_t* FindNameEnd(const wchar_t* at) {
    while (*at && *at != L'/' && *at != L'>' && kWhiteSpace.find(*at) == std::wstring_view::npos) {
        ++at;
    }
    return *at ? at : nullptr;
}

const SMarkup* MarkupAt(const wchar_t* at) {
    for (const SMarkup& markup : kMarkups) {
        if (StartsWith(at, markup.opening)) return &markup;
    }
    return nullptr;
}

}  // namespace

// Each step takes a position in the text and returns the position after what it read, or null when
// the parse is over.
class CXXmlParser {
public:
    explicit CXXmlParser(CXXmlParseInfo& info) : m_info(info) {}

    // Leaves the node nameless when an end tag, or markup inside its parent, comes first.
    const wchar_t* ReadNode(CXXmlNode& node, const wchar_t* at, int depth) {
        while (at && (at = std::wcschr(at, L'<'))) {
            if (at[1] == L'/') return at;
            const SMarkup* markup = MarkupAt(at);
            if (!markup) return ReadElement(node, at, depth);
            at = ReadMarkup(node.parent, *markup, at);
            const bool attached = node.parent && markup->nodeName;
            // What follows may be text of the parent; the blank after skipped markup is not.
            if (at && !attached) at = SkipWhiteSpace(at);
            if (depth > 1 || attached) break;
        }
        return at;
    }

private:
    static const wchar_t* ReadMarkup(CXXmlNode* parent, const SMarkup& markup, const wchar_t* at) {
        const wchar_t* content = at + markup.opening.size();
        const wchar_t* end = std::wcsstr(content, markup.closing.data());
        if (!end) return nullptr;
        if (parent && markup.nodeName) {
            parent->AddChild(markup.nodeName, {content, end})->type = markup.type;
        }
        return end + markup.closing.size();
    }

    const wchar_t* ReadElement(CXXmlNode& node, const wchar_t* at, int depth) {
        if (depth > kMaxDepth) return Fail(XXmlError::TooDeep, at, L"Elements nest too deeply.");

        const wchar_t* nameEnd = FindNameEnd(at + 1);
        if (!nameEnd) return nullptr;
        node.name.assign(at + 1, nameEnd);

        at = ReadAttributes(node, nameEnd);
        if (!at) return nullptr;
        if (at[0] == L'>') return ReadContent(node, at + 1, depth);
        if (at[1] == L'>') return at + 2;
        return Fail(XXmlError::StartTagNotClosed, at + 1, L"Element must be closed.");
    }

    // Stops at the ">" or "/" that ends the start tag.
    const wchar_t* ReadAttributes(CXXmlNode& node, const wchar_t* at) {
        while (at && *(at = SkipWhiteSpace(at))) {
            if (*at == L'>' || *at == L'/') return at;
            const wchar_t* nameEnd = std::wcspbrk(at, L" =");
            if (!nameEnd) {
                return Fail(XXmlError::BadAttribute, at,
                            FormatText(L"<%s> attribute has error ", node.name.c_str()));
            }
            CXXmlAttr* attribute = node.AddAttr({at, nameEnd}, L"");
            at = SkipWhiteSpace(nameEnd);
            if (*at == L'=') at = ReadValue(attribute->value, SkipWhiteSpace(at + 1));
        }
        return nullptr;
    }

    const wchar_t* ReadValue(std::wstring& value, const wchar_t* at) const {
        const bool quoted = *at == L'"' || *at == L'\'';
        const wchar_t* end = quoted ? FindUnescaped(at + 1, *at) : at + std::wcscspn(at, L" >");
        Store(value, {quoted ? at + 1 : at, end});
        if (!*end) return nullptr;
        return quoted ? end + 1 : end;
    }

    // An element keeps the first of its text segments that is not blank.
    const wchar_t* ReadContent(CXXmlNode& node, const wchar_t* at, int depth) {
        bool blank = TrimText(node.text).empty();
        while (*at) {
            if (blank && *at != L'<') {
                const wchar_t* end = FindUnescaped(at, L'<');
                if (Store(node.text, {at, end})) blank = TrimText(node.text).empty();
                at = end;
            } else if (StartsWith(at, L"</")) {
                const SEndTag tag = ReadEndTag(node, at);
                if (!tag.next || tag.matches) return tag.next;
                at = tag.next;
            } else {
                at = ReadChild(node, at, depth);
                if (!at) return nullptr;
            }
        }
        return at;
    }

    const wchar_t* ReadChild(CXXmlNode& node, const wchar_t* at, int depth) {
        auto child = std::make_unique<CXXmlNode>();
        child->parent = &node;
        at = ReadNode(*child, at, depth + 1);
        if (!child->name.empty()) node.Adopt(std::move(child));
        return at;
    }

    struct SEndTag {
        const wchar_t* next;
        bool matches = false;
    };

    SEndTag ReadEndTag(const CXXmlNode& node, const wchar_t* at) {
        const wchar_t* begin = SkipWhiteSpace(at + 2);
        const wchar_t* end = std::wcspbrk(begin, L" >");
        if (!end) {
            return {Fail(XXmlError::EndTagNotClosed, begin,
                         FormatText(L"it must be closed with </%s>", node.name.c_str()))};
        }
        const std::wstring name(begin, end);
        if (name == node.name || m_info.lenientEndTags) return {end + 1, name == node.name};
        return {Fail(
            XXmlError::EndTagMismatch, end + 1,
            FormatText(L"'<%s> ... </%s>' is not wel-formed.", node.name.c_str(), name.c_str()))};
    }

    // The end of the text when there is no such character.
    const wchar_t* FindUnescaped(const wchar_t* at, wchar_t wanted) const {
        while (*at && *at != wanted) at += *at == m_info.escape && at[1] ? 2 : 1;
        return at;
    }

    // False when the span was empty, which leaves the target as it was.
    bool Store(std::wstring& target, std::wstring_view span) const {
        if (m_info.trim) span = TrimText(span);
        if (span.empty()) return false;

        target.clear();
        bool escaped = false;
        for (const wchar_t character : span) {
            escaped = !escaped && character == m_info.escape;
            if (!escaped) target += character;
        }
        if (m_info.decode && m_info.entityTable) target = m_info.entityTable->Decode(target);
        return true;
    }

    const wchar_t* Fail(XXmlError code, const wchar_t* at, std::wstring text) {
        if (!m_info.failed) {
            m_info.failed = true;
            m_info.errorPosition = at;
            m_info.errorCode = code;
            m_info.errorText = std::move(text);
        }
        return nullptr;
    }

    CXXmlParseInfo& m_info;
};

const wchar_t* CXXmlNode::Parse(const wchar_t* xml, CXXmlParseInfo& info) {
    RemoveAll();
    return CXXmlParser(info).ReadNode(*this, xml, 1);
}
