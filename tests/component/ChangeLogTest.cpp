#include <functional>

#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"
#include "tests/utility/ImportHook.h"

namespace {

using namespace client;

constexpr std::int64_t kRemoved = 2;

// Runs once, when the component next creates the key of this phone's refresh record: just before it
// writes the record.
struct SRecordKeyHook {
    std::wstring serialNumber;
    std::function<void()> action;
};
SRecordKeyHook g_recordKeyHook;

LSTATUS WINAPI CreateKeyAfterHook(HKEY parent, LPCWSTR name, DWORD reserved, LPWSTR keyClass,
                                  DWORD options, REGSAM rights, SECURITY_ATTRIBUTES* security,
                                  HKEY* key, DWORD* disposition) {
    if (g_recordKeyHook.action && name == g_recordKeyHook.serialNumber) {
        std::exchange(g_recordKeyHook.action, nullptr)();
    }
    return RegCreateKeyExW(parent, name, reserved, keyClass, options, rights, security, key,
                           disposition);
}

class ChangeLog : public EitherPhoneTest {
protected:
    Outcome Refresh() {
        m_events.Clear();
        return m_transfer.Enum(kEnumUseContentAccess);
    }
};

INSTANTIATE_TEST_SUITE_P(, ChangeLog, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(ChangeLog, TheFirstRefreshListsEverythingAndTheNextOnlyWhatChanged) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg");
    m_phone.AddFile(ImagesFolder() + L"b.jpg");
    const Collection all = ItemsOf(Refresh());
    EXPECT_EQ(all.Texts(prop::Title), (Texts{L"a", L"b"}));
    EXPECT_EQ(m_events.Reports(),
              (Triples{kListed, kListed, kFullRefresh, Completed(Method::Enum)}));
    EXPECT_NE(RefreshRecordOf(m_phone.SerialNumber()).value_or(L"0"), L"0");

    {
        const host::Unsteered ownCalls;
        m_transfer.Configuration().SetTexts(config::AcceptedTypes, {L"image/jpeg"});
    }
    m_phone.AddFile(ImagesFolder() + L"c.jpg");
    m_phone.AddFile(ImagesFolder() + L"d.txt");
    m_phone.RemoveFile(ImagesFolder() + L"b.jpg");
    const Collection changes = ItemsOf(Refresh());
    EXPECT_EQ(changes.Texts(prop::Title), Texts{L"c"});
    EXPECT_EQ(m_events.Reports(), (Triples{kListed, kListed, Completed(Method::Enum)}));

    // A file that is gone has no name to be typed by, and the host hears of it all the same.
    const host::Unsteered ownCalls;
    Item removed;
    for (const Item& item : m_events.Items(kListed)) {
        if (item.Integer(prop::ChangeType) == kRemoved) removed = item;
    }
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed.Text(prop::DeviceItemID), all[1].Text(prop::DeviceItemID));
}

// A reset or an update of the phone's software starts its log again. The phone then refuses the
// recorded position, or ends the reading below it: after no changes, or after those of its new log,
// which lack what changed before the start.
TEST_P(ChangeLog, APhoneWhoseLogStartedAgainIsListedInFullByTheNextRefresh) {
    const struct {
        TelaResult answer;
        bool withNewEntries;
    } rounds[] = {{kTelaInvalidParameter, false}, {kTelaNoChanges, false}, {kTelaOk, true}};
    for (const auto& [answer, withNewEntries] : rounds) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << answer);
        // Each round starts from a record that a refresh wrote.
        m_phone.AddFile(ImagesFolder() + L"a.jpg");
        ASSERT_TRUE(Succeeded(Refresh()));
        m_phone.AddFile(ImagesFolder() + L"before.jpg");
        m_phone.StartChangeLogAgain(answer, withNewEntries);
        m_phone.AddFile(ImagesFolder() + L"since.jpg");

        const Outcome afterReset = Refresh();
        if (answer == kTelaInvalidParameter) {
            EXPECT_EQ(ApiCodeOf(afterReset.errorXml), answer);
        } else {
            EXPECT_TRUE(Succeeded(afterReset));
            const Triples newEntries{kListed, Completed(Method::Enum)};
            EXPECT_EQ(m_events.Reports(),
                      withNewEntries ? newEntries : Triples{Completed(Method::Enum)});
        }

        const Collection all = ItemsOf(Refresh());
        EXPECT_EQ(all.Texts(prop::Title), (Texts{L"a", L"before", L"since"}));
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kListed, kListed, kListed, kFullRefresh, Completed(Method::Enum)}));
    }
}

TEST_P(ChangeLog, ARefreshAbortedBeforeItsReadLeavesThePhoneUnread) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg");
    phone::ResetCounts();
    phone::During(phone::Next(phone::Function::TELAGetDevice), [&] { m_transfer.Abort(); });

    EXPECT_EQ(Refresh().result, E_ABORT);
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Last().type, EventType::Cancelled);
    EXPECT_EQ(phone::CallCount(phone::Function::MEDGetFolderInfo2), 0);
    EXPECT_EQ(phone::CallCount(phone::Function::MEDChangeLogReadBegin), 0);
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), std::nullopt);
}

TEST_P(ChangeLog, AnAbortedRefreshLeavesNoRecordSoTheNextIsFull) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg");
    m_events.OnNext(kFullRefresh, [&] { m_transfer.Abort(); });
    EXPECT_EQ(Refresh().result, E_ABORT);
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), std::nullopt);

    EXPECT_TRUE(Succeeded(Refresh()));
    EXPECT_EQ(m_events.Reports(), (Triples{kListed, kFullRefresh, Completed(Method::Enum)}));
}

TEST_P(ChangeLog, AnAbortJustBeforeTheRecordIsWrittenLeavesNoRecord) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg");
    const ImportHook hook(RegCreateKeyExW, CreateKeyAfterHook, GetModuleHandleW(kComponentName));
    // The refresh has checked for an abort and is about to write.
    m_events.OnNext(kFullRefresh, [&] {
        g_recordKeyHook = {m_phone.SerialNumber(), [&] { m_transfer.Abort(); }};
    });

    EXPECT_EQ(Refresh().result, E_ABORT);
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_FALSE(g_recordKeyHook.action);
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), std::nullopt);
}

}  // namespace
