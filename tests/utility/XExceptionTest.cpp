#include <windows.h>

#include <comdef.h>
#include <msxml2.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XBstr.h"
#include "utility/XException.h"
#include "utility/XSystemError.h"

namespace {

using Microsoft::WRL::ComPtr;

// Two errors, the first with a parameter, then the same trace entry twice.
CXException Sample() {
    CXException error(L"First <100%>", E_ACCESSDENIED, L"One", 1, L"C::One");
    error.AddParameter(L"File", L"a & b");
    error.AddError(L"Second", 2002, L"Two", 2, L"C::Two");
    error.AddError(L"Stacktrace.", 1005, L"Three", 3, L"C::Three");
    return error.AddError(L"", 1005, L"Three", 3, L"C::Three");
}

CXException FromComError(HRESULT result, std::wstring_view description, std::wstring_view source) {
    ComPtr<ICreateErrorInfo> draft;
    EXPECT_HRESULT_SUCCEEDED(CreateErrorInfo(&draft));
    if (!description.empty()) draft->SetDescription(MakeBstr(description).get());
    if (!source.empty()) draft->SetSource(MakeBstr(source).get());
    ComPtr<IErrorInfo> info;
    EXPECT_HRESULT_SUCCEEDED(draft.As(&info));
    return CXException(_com_error(result, info.Get(), /*fAddRef=*/true));
}

TEST(XException, WritesTheXmlThatHostsRead) {
    CXException error(L"a < 'b'", E_ACCESSDENIED, L"XFile", 80, L"CXFile::Open");
    error.AddParameter(L"a b<c&d::E() f", 255, /*hexadecimal=*/true).AddEntry(L"", 1005);
    EXPECT_EQ(error.ToXML(),
              L"\r\n<error>"
              L"\r\n\t<errorentry>"
              L"\r\n\t\t<description>a &lt; &apos;b&apos;</description>"
              L"\r\n\t\t<errorcode>-2147024891</errorcode>"
              L"\r\n\t\t<sourcefile>XFile</sourcefile>"
              L"\r\n\t\t<sourceline>80</sourceline>"
              L"\r\n\t\t<sourcefunction>CXFile::Open</sourcefunction>"
              L"\r\n\t\t<abcdEf>0xFF</abcdEf>"
              L"\r\n\t</errorentry>"
              L"\r\n\t<errorentry>"
              L"\r\n\t\t<description/>"
              L"\r\n\t\t<errorcode>1005</errorcode>"
              L"\r\n\t</errorentry>"
              L"\r\n</error>");
}

TEST(XException, ShowsAsMuchTextAsTheFlagsAskFor) {
    const CXException error = Sample();
    EXPECT_EQ(error.GetText(0), L"Second\n");
    EXPECT_EQ(error.GetText(1), L"Second\nFirst <100%%>\n\tFile:\ta & b\n");
    EXPECT_EQ(error.GetText(4), L"Second\n\terrorcode:\t2002\n");
    EXPECT_EQ(error.GetFullText(),
              L"Second\n\terrorcode:\t2002\n"
              L"First <100%%>\n\terrorcode:\t-2147024891\n\tFile:\ta & b\n"
              L"\nStack trace:\n\tThree(3) : C::Three\n\tTwo(2) : C::Two\n\tOne(1) : C::One\n");
    EXPECT_EQ(CXException().AddEntry(L"", 1).GetStackTraceText(),
              L"Stack trace:\n\tUnknown file(Unknown line) : Unknown function\n");
}

TEST(XException, TakesItsResultFromTheNewestEntryThatIsNoTrace) {
    CXException error;
    EXPECT_EQ(error.GetHRESULT(), S_OK);
    EXPECT_EQ(error.AddEntry(L"", 1005).GetHRESULT(), S_OK);
    EXPECT_EQ(error.AddEntry(L"", E_POINTER).AddEntry(L"", 1005).GetHRESULT(), E_POINTER);
    EXPECT_EQ(CXException::GetEntryErrorCode(*error.GetLastEntry(/*skipTrace=*/false)), 1005);
    EXPECT_EQ(error.AddEntry(L"", 2002).GetHRESULT(), E_FAIL);
    EXPECT_EQ(error.AddEntry(L"", 0).GetHRESULT(), E_FAIL);
}

TEST(XException, PutsAParameterOnTheNewestEntryThatIsNoTrace) {
    CXException error = Sample();
    error.AddParameter(L"File", L"newer");
    EXPECT_EQ(error.GetText(0), L"Second\n\tFile:\tnewer\n");
    EXPECT_EQ(error.GetAttribute(L"File"), L"a & b");
    EXPECT_TRUE(error.HasAttribute(L"File", L"newer"));
    EXPECT_FALSE(error.HasAttribute(L"File", L"Newer"));

    EXPECT_EQ(CXException().AddEntry(L"", 1005).AddParameter(L"a", L"b").GetAttribute(L"a"), L"");
}

TEST(XException, MatchesANumberInEitherForm) {
    constexpr auto kCode = static_cast<std::int32_t>(0x8030000A);
    for (const wchar_t* stored : {L"0x8030000A", L"-2144337910"}) {
        const CXException error = Sample().AddParameter(L"code", stored);
        EXPECT_TRUE(error.HasAttributeValue(L"code", kCode)) << stored;
        EXPECT_FALSE(error.HasAttributeValue(L"code", kCode + 1)) << stored;
    }
}

TEST(XException, SharesNothingWithItsCopies) {
    CXException original = Sample();
    CXException copy = original;
    CXException assigned(XErrorCode::Undefined);
    assigned = original;
    original.Clear();
    copy.AppendEntries(copy);

    EXPECT_TRUE(original.IsEmpty());
    EXPECT_EQ(assigned.ToXML(), Sample().ToXML());
    EXPECT_EQ(CodesOf(copy), (Codes{E_ACCESSDENIED, 2002, E_ACCESSDENIED, 2002}));
}

TEST(XException, CrossesComAsXml) {
    const CXException sent = Sample().AddParameter(L"Path", LR"(\\server\)");
    const CXException received = FromComError(XE_EXCEPTION_XML, sent.ToXML(), L"ignored");
    EXPECT_EQ(received.GetFullText(), sent.GetFullText());
    EXPECT_TRUE(CXException(_com_error(XE_EXCEPTION_XML)).IsEmpty());
}

TEST(XException, CrossesComWholeWhenItsTextsHoldANulCharacter) {
    using namespace std::string_view_literals;
    CXException sent(L"Bad\0name"sv, E_ACCESSDENIED, L"One\0"sv, 1, L"C::\0One"sv);
    sent.AddParameter(L"File", L"a\0b.jpg"sv);
    const CXException received = FromComError(XE_EXCEPTION_XML, sent.ToXML(), L"ignored");
    EXPECT_EQ(received.GetHRESULT(), E_ACCESSDENIED);
    EXPECT_EQ(received.GetAttribute(L"File"), L"a\uFFFDb.jpg");
    EXPECT_EQ(received.GetFullText(),
              L"Bad\uFFFDname\n\terrorcode:\t-2147024891\n\tFile:\ta\uFFFDb.jpg\n"
              L"\nStack trace:\n\tOne\uFFFD(1) : C::\uFFFDOne\n");
}

// A strict parser, as hosts use, refuses a whole document for one character that XML cannot hold.
bool StrictParserReads(const std::wstring& xml) {
    CLSID documentClass;
    ComPtr<IXMLDOMDocument> document;
    if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &documentClass)) ||
        FAILED(CoCreateInstance(documentClass, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                &document))) {
        ADD_FAILURE() << "No XML parser";
        return false;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(MakeBstr(xml).get(), &loaded);
    return loaded == VARIANT_TRUE;
}

TEST(XException, ReplacesInEveryTextTheControlCharactersThatXmlCannotHold) {
    const struct {
        wchar_t written;
        wchar_t read;
    } cases[] = {
        {L'\x01', L'\uFFFD'}, {L'\x08', L'\uFFFD'}, {L'\x0B', L'\uFFFD'}, {L'\x0C', L'\uFFFD'},
        {L'\x1F', L'\uFFFD'}, {L'\t', L'\t'},       {L'\n', L'\n'},       {L'\r', L'\r'},
        {L' ', L' '},         {L'\x7F', L'\x7F'},
    };
    for (const auto& [written, read] : cases) {
        const std::wstring text{L'a', written, L'b'};
        const std::wstring expected{L'a', read, L'b'};
        CXException sent(text, 1, text, 1, text);
        sent.AddParameter(L"File", text);
        const std::wstring xml = sent.ToXML();
        const CXException received = FromComError(XE_EXCEPTION_XML, xml, L"ignored");
        for (const wchar_t* field : {L"description", L"sourcefile", L"sourcefunction", L"File"}) {
            EXPECT_EQ(received.GetAttribute(field), expected) << int{written} << ' ' << field;
        }
        EXPECT_TRUE(StrictParserReads(xml)) << int{written};
    }
}

TEST(XException, KeepsWhatCanBeReadOfXmlThatIsCutAtAnyPosition) {
    const std::wstring xml = Sample().ToXML();
    for (size_t length = 0; length <= xml.size(); ++length) {
        CXException error(L"Replaced", 1);
        error.FromXML(xml.substr(0, length));
        const std::wstring text = error.GetFullText();
        EXPECT_EQ(text.find(L"Replaced"), std::wstring::npos) << length;
        EXPECT_EQ(text.find(L"Second") != std::wstring::npos, length >= xml.find(L"Second") + 6)
            << length;
    }
}

TEST(XException, DescribesAnyOtherComError) {
    const CXException described = FromComError(E_POINTER, L"No item.", L"Items");
    EXPECT_EQ(CodesOf(described), Codes{E_POINTER});
    EXPECT_EQ(described.GetText(0), L"No item.\n");
    EXPECT_EQ(described.GetAttribute(L"sourcefile"), L"Items");

    const struct {
        DWORD result;
        std::wstring text;
    } cases[] = {
        {0x80070005, GetSystemErrorText(0x80070005)},
        {0x80040FFF, L"IDispatch error #3583"},
        {0x8ABC0001, L"Unknown error 0x8ABC0001"},
    };
    for (const auto& [result, text] : cases) {
        EXPECT_EQ(FromComError(result, L"", L"").GetAttribute(L"description"), text);
    }
}

TEST(XSystemError, FallsBackToTheUsersLanguageAndThenToTheNumber) {
    constexpr DWORD kNoSuchLanguage = MAKELANGID(0x3FE, 0x3E);
    const std::wstring denied = GetSystemErrorText(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(denied.ends_with(L'.')) << denied;
    EXPECT_EQ(GetSystemErrorText(ERROR_ACCESS_DENIED, kNoSuchLanguage), denied);
    EXPECT_EQ(GetSystemErrorText(0x8ABC0001),
              L"Unable to format error message from error number -1967390719");
}

TEST(XSystemError, CarriesTheCodeAsAnHResult) {
    SetLastError(ERROR_ACCESS_DENIED);
    const CXException error = LastSystemError();
    EXPECT_EQ(CodesOf(error), Codes{E_ACCESSDENIED});
    EXPECT_EQ(error.GetAttribute(L"description"), GetSystemErrorText(ERROR_ACCESS_DENIED));

    EXPECT_EQ(CodesOf(ErrorOf([] { CheckHResult(E_POINTER); })), Codes{E_POINTER});
    EXPECT_NO_THROW(CheckHResult(S_FALSE));
}

}  // namespace
