#include <gtest/gtest.h>

#include "com/ComRegistrar.h"
#include "tests/support/RegistryTree.h"

namespace {

constexpr wchar_t kScript[] =
    LR"(
    NoRemove Kept {
        Plain = s 'it''s 100%% %NAME%' {
            val 'A value' = s %NAME%
            Listed
        }
        ForceRemove Forced { Listed }
    })";

// What a script would take for an end of text, a replacement and a brace.
constexpr wchar_t kAwkwardText[] = L"o'%NAME% } %";

class ComRegistrar : public testing::Test {
protected:
    ~ComRegistrar() override { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"RegistrarTest"); }

    static HRESULT Run(const std::wstring& keys, ComScriptMode mode = ComScriptMode::Register) {
        return RunRegistryScript(L"HKCR { NoRemove RegistrarTest { " + keys + L" } }",
                                 {{L"NAME", kAwkwardText}}, mode);
    }

    static RegistryTree Written() { return ReadRegistryTree(HKEY_CLASSES_ROOT, L"RegistrarTest"); }
};

TEST_F(ComRegistrar, WritesAScriptAndRenewsOnlyTheForcedKeys) {
    ASSERT_EQ(Run(L"Kept { Plain { Foreign } Forced = s old { Foreign { Deep } } }"), S_OK);

    EXPECT_EQ(Run(kScript), S_OK);
    EXPECT_EQ(Written(), (RegistryTree{{L"", L""},
                                       {L"Kept", L""},
                                       {L"Kept\\Plain", std::wstring(L"it's 100% ") + kAwkwardText},
                                       {L"Kept\\Plain@A value", kAwkwardText},
                                       {L"Kept\\Plain\\Listed", L""},
                                       {L"Kept\\Plain\\Foreign", L""},
                                       {L"Kept\\Forced", L""},
                                       {L"Kept\\Forced\\Listed", L""}}));
}

TEST_F(ComRegistrar, RemovesWhatItWroteAsOftenAsItIsAsked) {
    ASSERT_EQ(Run(kScript), S_OK);
    EXPECT_EQ(Run(kScript, ComScriptMode::Remove), S_OK);
    EXPECT_EQ(Run(kScript, ComScriptMode::Remove), S_OK);
    EXPECT_EQ(Written(), (RegistryTree{{L"", L""}, {L"Kept", L""}}));
}

TEST_F(ComRegistrar, RemovesAForeignKeyOnlyBelowAForcedOne) {
    ASSERT_EQ(Run(kScript), S_OK);
    ASSERT_EQ(Run(L"Kept { Plain { Foreign } Forced { Foreign } }"), S_OK);

    EXPECT_EQ(Run(kScript, ComScriptMode::Remove), S_OK);
    const RegistryTree left = Written();
    EXPECT_TRUE(left.contains(L"Kept\\Plain\\Foreign"));
    EXPECT_FALSE(left.contains(L"Kept\\Plain\\Listed"));
    EXPECT_FALSE(left.contains(L"Kept\\Forced"));
}

TEST_F(ComRegistrar, StopsAtTheFirstKeyThatCannotBeWritten) {
    const std::wstring tooLong(300, L'k');
    EXPECT_TRUE(FAILED(Run(L"First " + tooLong + L" Last")));
    EXPECT_EQ(Written(), (RegistryTree{{L"", L""}, {L"First", L""}}));
}

TEST_F(ComRegistrar, ChangesNothingForAMalformedScript) {
    for (const wchar_t* keys :
         {L"Key {", L"Key }", L"Key = d 1", L"Key = s 'open", L"val Name s text", L"%UNKNOWN%",
          L"50%", L"ForceRemove ''", L"} } HKXX { Key {"}) {
        EXPECT_EQ(Run(keys), E_INVALIDARG) << keys;
        EXPECT_EQ(Written(), RegistryTree()) << keys;
    }
}

}  // namespace
