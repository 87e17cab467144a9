#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "utility/XErrorCode.h"
#include "utility/XSourcePosition.h"
#include "utility/XXmlNode.h"

class _com_error;  // NOLINT(bugprone-reserved-identifier): the COM support library's name

// The one exception type of the system: a list of entries, oldest first, that travels across COM
// as XML. An entry has a description, a code, a source position and any number of parameters; the
// entries with code 1005 trace the methods that the error passed through. Copies share nothing.
class CXException {
public:
    enum TextFlags : unsigned { AllEntries = 1, StackTrace = 2, ErrorCodes = 4 };

    CXException();
    explicit CXException(const SXError& error, Here where = {});
    CXException(std::wstring_view message, std::int32_t code, Here where = {});
    CXException(std::wstring_view message, std::int32_t code, std::wstring_view sourceFile,
                int sourceLine, std::wstring_view sourceFunction);
    explicit CXException(const _com_error& error);
    CXException(const CXException& other);
    CXException& operator=(const CXException& other);
    virtual ~CXException() = default;

    // The adding operations return the error, so that one expression can build and throw it.
    CXException& AddEntry(std::wstring_view description, std::int32_t code);
    CXException& AddError(const SXError& error, Here where = {});
    CXException& AddError(std::wstring_view message, std::int32_t code, Here where = {});
    CXException& AddError(std::wstring_view message, std::int32_t code,
                          std::wstring_view sourceFile, int sourceLine,
                          std::wstring_view sourceFunction);
    // Goes to the newest entry that is not a trace entry.
    CXException& AddParameter(std::wstring_view name, std::wstring_view text);
    CXException& AddParameter(std::wstring_view name, std::int32_t value, bool hexadecimal);
    void AppendEntries(const CXException& other);
    void Clear();

    bool IsEmpty() const { return m_root.GetChildCount() == 0; }
    const CXXmlNode* GetLastEntry(bool skipTrace) const { return FindLastEntry(skipTrace); }
    static std::int32_t GetEntryErrorCode(const CXXmlNode& entry);
    HRESULT GetHRESULT() const;
    bool HasAttribute(std::wstring_view name, std::wstring_view value) const;
    // Matches the value in both forms that AddParameter writes.
    bool HasAttributeValue(std::wstring_view name, std::int32_t value) const;
    // From the oldest entry that has it; empty when none has.
    std::wstring GetAttribute(std::wstring_view name) const;

    std::wstring ToXML() const;
    // Keeps whatever can be read of malformed text.
    void FromXML(const std::wstring& xml);
    // Every "%" is doubled, so that the text can pass through a format function.
    std::wstring GetText(unsigned flags) const;
    std::wstring GetFullText() const { return GetText(AllEntries | StackTrace | ErrorCodes); }
    std::wstring GetStackTraceText() const;
    static const wchar_t* GetStacktraceMessage() { return XErrorCode::Stacktrace.text; }

private:
    CXXmlNode* FindLastEntry(bool skipTrace) const;

    CXXmlNode m_root;
};
