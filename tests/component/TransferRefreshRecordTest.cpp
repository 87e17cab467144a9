#include <algorithm>
#include <ranges>
#include <string_view>

#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"
#include "tests/utility/ImportHook.h"

namespace {

using namespace client;

class RefreshRecord : public TransferTest {
protected:
    RefreshRecord() { m_phone.AddFile(LR"(C:\Data\Images\a.jpg)"); }

    bool HasRecord() const { return RefreshRecordOf(m_phone.SerialNumber()).has_value(); }

    // Whether the next Enum through content access lists everything.
    bool NextRefreshIsFull() {
        m_events.Clear();
        EXPECT_TRUE(Succeeded(m_transfer.Enum(kEnumUseContentAccess)));
        const Triples reports = m_events.Reports();
        return std::ranges::count(reports, kFullRefresh) == 1;
    }
};

TEST_F(RefreshRecord, IsForgottenByAnAbortAfterAnEnumThroughContentAccess) {
    EXPECT_TRUE(NextRefreshIsFull());
    EXPECT_TRUE(HasRecord());
    EXPECT_FALSE(NextRefreshIsFull());

    ASSERT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_FALSE(HasRecord());
    EXPECT_TRUE(NextRefreshIsFull());
}

// The choice of content access holds until the next Enum, and so does what an abort does with it.
TEST_F(RefreshRecord, IsForgottenByAnEnumOverTheFileSystemAndByAnAbortOfALaterCommand) {
    EXPECT_TRUE(NextRefreshIsFull());
    ASSERT_TRUE(Succeeded(m_transfer.Send(CollectionOf({PcFile(L"b.jpg", "b")}))));
    ASSERT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_FALSE(HasRecord());

    WriteRefreshRecord(m_phone.SerialNumber(), L"5");
    ASSERT_TRUE(Succeeded(m_transfer.Enum(kEnumTargetFoldersOnly)));
    EXPECT_FALSE(HasRecord());
    WriteRefreshRecord(m_phone.SerialNumber(), L"5");
    ASSERT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_TRUE(HasRecord());
}

// A phone that was reset refuses the position, and would refuse it every time.
TEST_F(RefreshRecord, IsForgottenWhenThePhoneRefusesItsPositionForAnotherReasonThanTheConnection) {
    for (const auto& [refusal, forgotten] :
         {std::pair{kTelaInvalidParameter, true}, {kTelaConnectionLost, false}}) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << refusal);
        m_transfer.Abort();
        EXPECT_TRUE(NextRefreshIsFull());
        phone::Fail(phone::Next(phone::Function::MEDChangeLogReadBegin), refusal);

        EXPECT_EQ(ApiCodeOf(m_transfer.Enum(kEnumUseContentAccess).errorXml), refusal);
        EXPECT_EQ(HasRecord(), !forgotten);
        EXPECT_EQ(NextRefreshIsFull(), forgotten);
    }
}

constexpr std::size_t kMaxKeyNameLength = 255;

// Whether a key of the path has a name longer than Windows takes.
bool HasOverlongKeyName(std::wstring_view path) {
    return std::ranges::any_of(std::views::split(path, L'\\'), [](auto name) {
        return std::ranges::size(name) > kMaxKeyNameLength;
    });
}

// Wine takes a longer name for a key than Windows, which refuses it.
LSTATUS WINAPI CreateKeyAsWindows(HKEY parent, LPCWSTR name, DWORD reserved, LPWSTR keyClass,
                                  DWORD options, REGSAM rights, SECURITY_ATTRIBUTES* security,
                                  HKEY* key, DWORD* disposition) {
    if (HasOverlongKeyName(name)) return ERROR_INVALID_PARAMETER;
    return RegCreateKeyExW(parent, name, reserved, keyClass, options, rights, security, key,
                           disposition);
}

class RefreshRecordOfALongSerialNumber : public TransferTest {
protected:
    RefreshRecordOfALongSerialNumber()
        : TransferTest(phone::DrivePhone(std::wstring(kMaxKeyNameLength + 1, L'7'))) {
        m_phone.AddFile(LR"(C:\Data\Images\a.jpg)");
    }

    const ImportHook<decltype(RegCreateKeyExW)> m_hook{RegCreateKeyExW, CreateKeyAsWindows,
                                                       GetModuleHandleW(kComponentName)};
};

TEST_F(RefreshRecordOfALongSerialNumber, IsNoneAndEveryRefreshIsFull) {
    for (int round = 0; round < 2; ++round) {
        m_events.Clear();
        EXPECT_TRUE(Succeeded(m_transfer.Enum(kEnumUseContentAccess)));
        EXPECT_EQ(m_events.Reports(), (Triples{kListed, kFullRefresh, Completed(Method::Enum)}));
    }
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), std::nullopt);
}

}  // namespace
