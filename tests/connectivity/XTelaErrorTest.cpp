#include <gtest/gtest.h>

#include "connectivity/XTelaCore.h"
#include "connectivity/XTelaError.h"
#include "tests/support/Errors.h"

namespace {

TEST(XTelaError, CarriesTheApiCodeAndTextWhateverItsEntryCode) {
    const struct {
        TelaResult result;
        const wchar_t* resultText;
        TelaResult entryCode;
        const wchar_t* description;
    } cases[] = {
        {0x80300001, L"0x80300001", 47005, L"Device memory full"},
        {0x80200006, L"0x80200006", 47006, L"Connection is lost to Device"},
        {0x80100022, L"0x80100022", 0x80100022, L"Operation failed because of timeout"},
        {0x80500004, L"0x80500004", 0x80500004, L"Folder already exits in target folder"},
        {0x8040000A, L"0x8040000A", 47001,
         L"Not allow to perform required operation to file in PC "},
        {0x80100100, L"0x80100100", 47001, L"No error description available."},
        {1, L"0x1", 47001, L"No error description available."},
    };
    for (const auto& test : cases) {
        const CXException error = ErrorOf([&] { CheckTela(test.result); });
        EXPECT_EQ(CodesOf(error), Codes{static_cast<std::int32_t>(test.entryCode)});
        EXPECT_EQ(error.GetAttribute(L"description"), test.description);
        EXPECT_EQ(error.GetAttribute(L"TELAPI_errordesc"), test.description);
        EXPECT_EQ(error.GetAttribute(L"TELAPI_errorcode"), test.resultText);
        EXPECT_EQ(error.GetAttribute(L"sourcefile"), L"XTelaErrorTest");
        EXPECT_EQ(TelaResultOf(error), test.result);
    }
}

TEST(XTelaError, GivesTheApisTextsLetterForLetter) {
    const std::pair<TelaResult, const wchar_t*> cases[] = {
        {0x80100004, L"API is not initialized"},
        {0x80200005, L"Other application is recerved connection"},
        {0x80400005, L"Not allow to perform required operation to file in Device "},
        {0x80400006, L"Not allow to perform required operation to file in Device"},
        {0x80500006, L"Not allow to perform required operation to folder in Devic"},
        {0x80500001, L"Current/Target folder is invalid in device (e.g MMC card removed). "},
        {0x80100101, L"No error description available."},
        {0x80004005, L"No error description available."},
        {0, L"No error description available."},
    };
    for (const auto& [result, text] : cases) {
        EXPECT_EQ(CXTelaCore::GetErrorDescription(result), text) << std::hex << result;
    }
}

TEST(XTelaError, FindsApiCodesAmongSeveralEntries) {
    CXException error(XErrorCode::Unhandled);
    EXPECT_EQ(TelaResultOf(error), kTelaOk);

    error.AppendEntries(TelaError(kTelaFileNotFound));
    error.AppendEntries(TelaError(kTelaCancelled));
    EXPECT_EQ(TelaResultOf(error), kTelaFileNotFound);
    EXPECT_TRUE(HasTelaResult(error, kTelaCancelled));
    EXPECT_FALSE(HasTelaResult(error, kTelaTimeout));
}

}  // namespace
