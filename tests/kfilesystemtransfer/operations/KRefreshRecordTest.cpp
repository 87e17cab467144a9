#include <gtest/gtest.h>

#include "kfilesystemtransfer/operations/KRefreshRecord.h"
#include "tests/support/RegistryTree.h"
#include "utility/XRegistry.h"

namespace {

const std::wstring kRecords = LR"(Software\Quorvane\KorvidPlatform\Refresh_Time)";
const std::wstring kSerialNumber = L"KRefreshRecordTest";
// As long as a key's name may be, and one more.
const std::wstring kLongestSerialNumber(255, L'x');
const std::wstring kTooLongSerialNumber = kLongestSerialNumber + L'x';

class KRefreshRecord : public testing::Test {
protected:
    ~KRefreshRecord() override {
        for (const std::wstring& serialNumber :
             {kSerialNumber, std::wstring(L"x"), kLongestSerialNumber, kTooLongSerialNumber}) {
            RegDeleteTreeW(HKEY_CURRENT_USER, Key(serialNumber).c_str());
        }
    }

    static std::wstring Key(const std::wstring& serialNumber) {
        return kRecords + L'\\' + serialNumber;
    }
    static RegistryTree Record(const std::wstring& serialNumber = kSerialNumber) {
        return ReadRegistryTree(HKEY_CURRENT_USER, Key(serialNumber));
    }
    static void Store(const std::wstring& text) {
        CXRegistry::SetValue(L"HKEY_CURRENT_USER\\" + Key(kSerialNumber), L"LastRefresh", text);
    }
};

TEST_F(KRefreshRecord, AMissingRecordIsCreatedAsAFullRefreshAndThenMovesOn) {
    const CKRefreshRecord record(kSerialNumber);
    EXPECT_EQ(record.Read(), 0);
    EXPECT_EQ(Record(), (RegistryTree{{L"", L""}, {L"@LastRefresh", L"0"}}));

    record.Write(-9'000'000'000);
    EXPECT_EQ(Record()[L"@LastRefresh"], L"-9000000000");
    EXPECT_EQ(record.Read(), -9'000'000'000);

    record.Delete();
    EXPECT_EQ(Record(), RegistryTree());
    record.Delete();
}

TEST_F(KRefreshRecord, ATextCountsUpToItsFirstCharacterThatIsNoDigit) {
    const struct {
        const wchar_t* text;
        std::int64_t position;
    } cases[] = {
        {L"  42abc", 42},
        {L"abc", 0},
        {L"", 0},
        {L"-7", -7},
        {L"+8", 8},
        {L"99999999999999999999", INT64_MAX},
        {L"-99999999999999999999", INT64_MIN},
    };
    for (const auto& [text, position] : cases) {
        Store(text);
        EXPECT_EQ(CKRefreshRecord(kSerialNumber).Read(), position) << text;
    }
}

TEST_F(KRefreshRecord, ASerialNumberThatIsEmptyTooLongOrWouldNameAnotherKeyHasNone) {
    Store(L"42");
    for (const std::wstring& serialNumber :
         std::vector<std::wstring>{std::wstring(), L"x\\..\\" + kSerialNumber,
                                   kSerialNumber + L"\\Sub", L"\\", kTooLongSerialNumber}) {
        const CKRefreshRecord record(serialNumber);
        record.Write(7);
        EXPECT_EQ(record.Read(), 0);
        record.Delete();
    }
    EXPECT_EQ(Record(), (RegistryTree{{L"", L""}, {L"@LastRefresh", L"42"}}));
    EXPECT_EQ(Record(L"x"), RegistryTree());
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kRecords.c_str(), L"LastRefresh", RRF_RT_ANY, nullptr,
                           nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);

    CKRefreshRecord(kLongestSerialNumber).Write(7);
    EXPECT_EQ(Record(kLongestSerialNumber)[L"@LastRefresh"], L"7");
}

}  // namespace
