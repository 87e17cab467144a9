#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XRegistry.h"

namespace {

using Names = std::vector<std::wstring>;

const std::wstring kSubKey = L"Software\\Registry test";
const std::wstring kKey = L"HKEY_CURRENT_USER\\" + kSubKey;
const std::int32_t kNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

class XRegistry : public testing::Test {
protected:
    ~XRegistry() override { RegDeleteTreeW(HKEY_CURRENT_USER, kSubKey.c_str()); }

    static void Store(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kSubKey.c_str(), name, type, data, bytes), 0);
    }
};

TEST_F(XRegistry, WritesValuesBelowNewKeysAndListsThem) {
    const std::wstring key = kKey + L"\\a\\b";
    CXRegistry::SetValue(L"\\HKEY_CURRENT_USER\\\\" + kSubKey + L"\\a\\\\b\\", L"Text", L"hello");
    CXRegistry::SetValue(key, L"Number", 0xFFFFFFFE);
    CXRegistry::SetValue(key, L"", L"");

    wchar_t text[8]{};
    DWORD bytes = sizeof text;
    RegGetValueW(HKEY_CURRENT_USER, (kSubKey + L"\\a\\b").c_str(), L"Text", RRF_RT_REG_SZ, nullptr,
                 text, &bytes);
    EXPECT_STREQ(text, L"hello");
    EXPECT_EQ(CXRegistry::GetStringValue(key, L"Text"), L"hello");
    EXPECT_EQ(CXRegistry::GetStringValue(key, L"", L"default"), L"");
    EXPECT_EQ(CXRegistry::GetDWORDValue(key, L"Number", 0), 0xFFFFFFFE);

    EXPECT_EQ(CXRegistry::GetSubKeyNames(kKey), Names{L"a"});
    EXPECT_EQ(CXRegistry::GetValueNames(key).size(), 3U);
    EXPECT_EQ(CXRegistry::GetValueNames(key, REG_DWORD),
              (std::vector<SRegistryValueName>{{L"Number", REG_DWORD}}));
    EXPECT_TRUE(CXRegistry::Exists(key, L"nUMBER"));
    EXPECT_FALSE(CXRegistry::Exists(key, L"Numb"));
}

TEST_F(XRegistry, ReadsATextUnexpandedAndUpToItsFirstNull) {
    constexpr wchar_t kText[] = L"%TMP%\0more";
    Store(L"Path", REG_EXPAND_SZ, kText, sizeof kText);
    EXPECT_EQ(CXRegistry::GetStringValue(kKey, L"Path"), L"%TMP%");
}

TEST_F(XRegistry, GivesTheDefaultOrAnErrorForWhatItCannotRead) {
    Store(L"Number", REG_DWORD, "1234", 4);
    Store(L"Text", REG_SZ, L"a", 4);
    Store(L"Nothing", REG_BINARY, nullptr, 0);
    Store(L"Empty number", REG_DWORD, nullptr, 0);
    Store(L"Short number", REG_DWORD, "12", 2);
    Store(L"Long number", REG_DWORD, "12345678", 8);
    const std::int32_t invalid = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    const std::int32_t moreData = HRESULT_FROM_WIN32(ERROR_MORE_DATA);
    const struct {
        std::wstring key;
        std::wstring name;
        Codes asText;    // empty when it is one
        Codes asNumber;  // likewise
    } cases[] = {
        {kKey, L"Missing", {kNotFound, 2014}, {kNotFound, 2014}},
        {kKey, L"Number", {moreData, 2014}, {}},
        {kKey, L"Text", {}, {invalid, 2014}},
        {kKey, L"Nothing", {invalid, 2014}, {invalid, 2014}},
        {kKey, L"Empty number", {invalid, 2014}, {invalid, 2014}},
        {kKey, L"Short number", {moreData, 2014}, {invalid, 2014}},
        {kKey, L"Long number", {moreData, 2014}, {moreData, 2014}},
        {kKey + L"\\missing", L"Any", {kNotFound, 2004, 2014}, {kNotFound, 2004}},
        {L"HKCU\\Software", L"Any", {1010, 2014}, {1010}},
    };
    for (const auto& read : cases) {
        SCOPED_TRACE(testing::Message() << read.key << ' ' << read.name);
        if (!read.asText.empty()) {
            EXPECT_EQ(CXRegistry::GetStringValue(read.key, read.name, L"default"), L"default");
            const auto error = ErrorOf([&] { CXRegistry::GetStringValue(read.key, read.name); });
            EXPECT_EQ(CodesOf(error), read.asText);
            EXPECT_TRUE(error.HasAttribute(L"Registrykey", read.key + L'\\' + read.name));
            EXPECT_EQ(error.GetAttribute(L"bUse64bitHive"), L"0");
        }
        if (!read.asNumber.empty()) {
            EXPECT_EQ(CXRegistry::GetDWORDValue(read.key, read.name, 7), 7U);
            const auto action = [&] { CXRegistry::GetDWORDValue(read.key, read.name, 7, true); };
            EXPECT_EQ(CodesOf(ErrorOf(action)), read.asNumber);
        }
    }
}

TEST_F(XRegistry, TakesAMissingKeyCalmlyButRefusesAnUnknownRoot) {
    EXPECT_FALSE(CXRegistry::Exists(kKey));
    EXPECT_TRUE(CXRegistry::GetSubKeyNames(kKey).empty());
    EXPECT_TRUE(CXRegistry::GetValueNames(kKey).empty());
    CXRegistry::Delete(kKey);
    CXRegistry::Delete(kKey, L"Value");
    EXPECT_EQ(CodesOf(ErrorOf([] { CXRegistry::DeleteRecursively(kKey); })),
              (Codes{kNotFound, 2019}));
    EXPECT_TRUE(CXRegistry::Exists(kKey, nullptr, true));

    EXPECT_TRUE(CXRegistry::Exists(L"HKEY_LOCAL_MACHINE"));
    for (const wchar_t* path : {L"", L"\\\\", L"hkey_current_user\\Software"}) {
        EXPECT_EQ(CodesOf(ErrorOf([&] { CXRegistry::Exists(path); })), Codes{1010}) << path;
    }
}

TEST_F(XRegistry, DeletesOneValueOrAWholeTree) {
    for (const wchar_t* name : {L"", L"One", L"Two"}) {
        CXRegistry::SetValue(kKey + L"\\tree\\leaf", name, 1);
    }
    CXRegistry::Delete(kKey + L"\\tree\\leaf", L"");
    EXPECT_EQ(CXRegistry::GetValueNames(kKey + L"\\tree\\leaf").size(), 2U);

    CXRegistry::Delete(kKey + L"\\tree\\");
    EXPECT_TRUE(CXRegistry::Exists(kKey));
    EXPECT_EQ(CXRegistry::GetSubKeyNames(kKey), Names{});
}

TEST_F(XRegistry, DeletesAKeyWithASlashInItsNameAndNoOther) {
    for (const wchar_t* key : {L"\\a/b\\/c/", L"\\a\\b", L"\\a/\\b"}) {
        CXRegistry::SetValue(kKey + key, L"Value", 1);
    }
    CXRegistry::DeleteRecursively(kKey + L"\\a/b");
    EXPECT_EQ(CXRegistry::GetSubKeyNames(kKey), (Names{L"a", L"a/"}));
    EXPECT_TRUE(CXRegistry::Exists(kKey + L"\\a\\b", L"Value"));
    EXPECT_TRUE(CXRegistry::Exists(kKey + L"\\a/\\b", L"Value"));
}

TEST_F(XRegistry, RefusesToEmptyARoot) {
    CXRegistry::SetValue(kKey + L"\\kept", L"Value", 1);
    RegOverridePredefKey(HKEY_CURRENT_CONFIG, CXRegistry::RegOpenRegKey(kKey).get());
    EXPECT_EQ(CodesOf(ErrorOf([] { CXRegistry::Delete(L"HKEY_CURRENT_CONFIG\\"); })), Codes{1010});
    RegOverridePredefKey(HKEY_CURRENT_CONFIG, nullptr);
    EXPECT_TRUE(CXRegistry::Exists(kKey + L"\\kept", L"Value"));
}

}  // namespace
