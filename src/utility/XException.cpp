#include "utility/XException.h"

#include <comdef.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <functional>

#include "utility/XSystemError.h"
#include "utility/XText.h"

namespace {

constexpr std::wstring_view kRoot = L"error";
constexpr std::wstring_view kEntry = L"errorentry";
constexpr std::wstring_view kDescription = L"description";
constexpr std::wstring_view kErrorCode = L"errorcode";
constexpr std::wstring_view kSourceFile = L"sourcefile";
constexpr std::wstring_view kSourceLine = L"sourceline";
constexpr std::wstring_view kSourceFunction = L"sourcefunction";

// XML 1.0 cannot hold a control character other than tab, line feed and carriage return, not even
// as a reference: a strict parser refuses the whole error, and a lenient one takes U+0000 for its
// end, code and all.
constexpr wchar_t kReplacementCharacter = L'\uFFFD';

bool IsXmlCharacter(wchar_t c) {
    return c >= L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

void AddText(CXXmlNode& entry, std::wstring_view name, std::wstring_view text) {
    std::wstring legible(text);
    std::ranges::replace_if(legible, std::not_fn(IsXmlCharacter), kReplacementCharacter);
    entry.AddChild(name, legible);
}

std::wstring NumberText(std::int32_t value, bool hexadecimal = false) {
    return FormatText(hexadecimal ? L"0x%X" : L"%d", value);
}

std::wstring DescriptionOf(const _com_error& error) {
    std::wstring text(TextOrEmpty(error.Description()));
    if (text.empty()) text = TextOrEmpty(error.ErrorMessage());
    return text.empty() ? GetSystemErrorText(error.Error()) : text;
}

// Empty for a trace entry.
std::wstring DisplayText(const CXXmlNode& entry, bool withErrorCode) {
    const std::wstring traceCode = NumberText(XErrorCode::Stacktrace.code);
    std::wstring text;
    for (const auto& field : entry.GetChildren()) {
        const std::wstring& name = field->name;
        if (name == kSourceFile || name == kSourceLine || name == kSourceFunction) continue;
        if (name == kErrorCode && field->text == traceCode) return {};
        if (name == kErrorCode && !withErrorCode) continue;
        if (name != kDescription) text += L'\t' + name + L":\t";
        text += field->text + L'\n';
    }
    return text;
}

using StackFrame = std::array<std::wstring, 3>;

StackFrame FrameOf(const CXXmlNode& entry) {
    const auto field = [&](std::wstring_view name, const wchar_t* fallback) {
        const wchar_t* text = entry.GetChildText(name);
        return text ? text : fallback;
    };
    return {field(kSourceFile, L"Unknown file"), field(kSourceLine, L"Unknown line"),
            field(kSourceFunction, L"Unknown function")};
}

}  // namespace

CXException::CXException() {
    Clear();
}

CXException::CXException(const SXError& error, Here where) : CXException() {
    AddError(error, where);
}

CXException::CXException(std::wstring_view message, std::int32_t code, Here where) : CXException() {
    AddError(message, code, where);
}

CXException::CXException(std::wstring_view message, std::int32_t code, std::wstring_view sourceFile,
                         int sourceLine, std::wstring_view sourceFunction)
    : CXException() {
    AddError(message, code, sourceFile, sourceLine, sourceFunction);
}

CXException::CXException(const _com_error& error) : CXException() {
    if (error.Error() == XE_EXCEPTION_XML) {
        FromXML(std::wstring(TextOrEmpty(error.Description())));
        return;
    }
    AddEntry(DescriptionOf(error), error.Error());
    const std::wstring source(TextOrEmpty(error.Source()));
    if (!source.empty()) AddParameter(kSourceFile, source);
}

CXException::CXException(const CXException& other) : CXException() {
    AppendEntries(other);
}

CXException& CXException::operator=(const CXException& other) {
    if (this != &other) m_root.CopyTreeFrom(other.m_root);
    return *this;
}

CXException& CXException::AddEntry(std::wstring_view description, std::int32_t code) {
    CXXmlNode* entry = m_root.AddChild(kEntry, L"");
    AddText(*entry, kDescription, description);
    entry->AddChild(kErrorCode, NumberText(code));
    return *this;
}

CXException& CXException::AddError(const SXError& error, Here where) {
    return AddError(error.text, error.code, where);
}

CXException& CXException::AddError(std::wstring_view message, std::int32_t code, Here where) {
    return AddError(message, code, where.File(), where.Line(), where.Function());
}

CXException& CXException::AddError(std::wstring_view message, std::int32_t code,
                                   std::wstring_view sourceFile, int sourceLine,
                                   std::wstring_view sourceFunction) {
    AddEntry(message, code);
    CXXmlNode& entry = *m_root.GetChildren().back();
    AddText(entry, kSourceFile, sourceFile);
    entry.AddChild(kSourceLine, NumberText(sourceLine));
    AddText(entry, kSourceFunction, sourceFunction);
    return *this;
}

// A parameter becomes an element, whose name hosts' parsers must accept. Some names are written as
// "Class::Method() argument", so every character that an element name cannot hold is left out;
// a colon, too, would be read as a namespace prefix.
CXException& CXException::AddParameter(std::wstring_view name, std::wstring_view text) {
    std::wstring elementName(name);
    const auto isNameCharacter = [](wchar_t c) {
        return iswalnum(c) || c == L'_' || c == L'-' || c == L'.';
    };
    std::erase_if(elementName, std::not_fn(isNameCharacter));
    if (CXXmlNode* entry = FindLastEntry(true)) AddText(*entry, elementName, text);
    return *this;
}

CXException& CXException::AddParameter(std::wstring_view name, std::int32_t value,
                                       bool hexadecimal) {
    return AddParameter(name, NumberText(value, hexadecimal));
}

void CXException::AppendEntries(const CXException& other) {
    for (const CXXmlNode* entry : other.m_root.GetChildrenByName(kEntry)) {
        m_root.AddChildCopy(*entry);
    }
}

void CXException::Clear() {
    m_root.RemoveAll();
    m_root.name = kRoot;
    m_root.text.clear();
}

std::int32_t CXException::GetEntryErrorCode(const CXXmlNode& entry) {
    return static_cast<std::int32_t>(LeadingInteger(TextOrEmpty(entry.GetChildText(kErrorCode))));
}

HRESULT CXException::GetHRESULT() const {
    const CXXmlNode* entry = GetLastEntry(true);
    if (!entry) return S_OK;
    const std::int32_t code = GetEntryErrorCode(*entry);
    return code < 0 ? code : E_FAIL;
}

bool CXException::HasAttribute(std::wstring_view name, std::wstring_view value) const {
    for (const auto& entry : m_root.GetChildren()) {
        for (const auto& field : entry->GetChildren()) {
            if (field->name == name && field->text == value) return true;
        }
    }
    return false;
}

bool CXException::HasAttributeValue(std::wstring_view name, std::int32_t value) const {
    return HasAttribute(name, NumberText(value)) || HasAttribute(name, NumberText(value, true));
}

std::wstring CXException::GetAttribute(std::wstring_view name) const {
    for (const auto& entry : m_root.GetChildren()) {
        if (const wchar_t* text = entry->GetChildText(name)) return text;
    }
    return {};
}

std::wstring CXException::ToXML() const {
    return m_root.ToText(g_XmlDefaultWriteOptions);
}

void CXException::FromXML(const std::wstring& xml) {
    CXXmlParseInfo settings;
    m_root.Parse(xml.c_str(), settings);
}

std::wstring CXException::GetText(unsigned flags) const {
    const auto& entries = m_root.GetChildren();
    std::wstring text;
    std::for_each(entries.rbegin(), entries.rend(), [&](const auto& entry) {
        if (text.empty() || (flags & AllEntries)) text += DisplayText(*entry, flags & ErrorCodes);
    });
    if (flags & StackTrace) text += L'\n' + GetStackTraceText();
    return ReplaceAll(text, L"%", L"%%");
}

std::wstring CXException::GetStackTraceText() const {
    const auto& entries = m_root.GetChildren();
    std::wstring text = L"Stack trace:";
    StackFrame previous;
    std::for_each(entries.rbegin(), entries.rend(), [&](const auto& entry) {
        const StackFrame frame = FrameOf(*entry);
        const auto& [file, line, function] = frame;
        if (frame != previous) text += L"\n\t" + file + L'(' + line + L") : " + function;
        previous = frame;
    });
    return text + L'\n';
}

CXXmlNode* CXException::FindLastEntry(bool skipTrace) const {
    const auto& entries = m_root.GetChildren();
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const auto& entry) {
        if (!entry->FindChild(kErrorCode)) return false;
        return !skipTrace || GetEntryErrorCode(*entry) != XErrorCode::Stacktrace.code;
    });
    return found == entries.rend() ? nullptr : found->get();
}
