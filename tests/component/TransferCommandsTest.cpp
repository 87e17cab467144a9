#include <algorithm>
#include <future>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;
using phone::Function;

constexpr wchar_t kPhoto[] = LR"(C:\Data\Images\a.jpg)";
constexpr std::int32_t kRemoteMemoryFull = 58003;
constexpr std::int32_t kLocalMemoryFull = 58004;
constexpr std::int32_t kDeviceDisconnected = 58005;

class TransferCommands : public TransferTest {
protected:
    TransferCommands() { m_phone.AddFile(kPhoto); }

    Collection Photos() const { return CollectionOf({PcFile(L"a.jpg", "abc")}); }
};

TEST_F(TransferCommands, RefuseNullPointersBeforeTheyDoAnything) {
    IKTransfer* const transfer = m_transfer.Get();
    const auto info = m_transfer.As<IKTransferInfo>();
    EXPECT_EQ(transfer->Enum(Missing(), Missing(), nullptr), E_POINTER);
    EXPECT_EQ(transfer->Fetch(Photos().Get(), Missing(), nullptr), E_POINTER);
    EXPECT_EQ(transfer->QueryCapability(1, nullptr), E_POINTER);
    EXPECT_EQ(info->get_Configuration(nullptr), E_POINTER);
    EXPECT_EQ(info->get_Name(nullptr), E_POINTER);
    EXPECT_EQ(info->get_Type(nullptr), E_POINTER);
    EXPECT_EQ(info->get_UID(nullptr), E_POINTER);
    EXPECT_EQ(info->get_AcceptedTypes(nullptr), E_POINTER);
    EXPECT_TRUE(m_events.All().empty());

    // A missing collection is the caller's error, which no worker hears of.
    EXPECT_EQ(m_transfer.Send({}).result, kErrorWithXml);
    EXPECT_EQ(m_transfer.Fetch({}).result, kErrorWithXml);
    EXPECT_EQ(m_transfer.Delete({}).result, kErrorWithXml);
    EXPECT_TRUE(m_events.All().empty());
}

TEST_F(TransferCommands, AnswerTheirCapabilitiesAndIgnoreTheHostsNotices) {
    IKTransfer* const transfer = m_transfer.Get();
    std::vector<long> supported;
    for (long capability = -1; capability <= 10; ++capability) {
        VARIANT_BOOL answer = VARIANT_TRUE;
        EXPECT_EQ(transfer->QueryCapability(capability, &answer), S_OK);
        if (answer == VARIANT_TRUE) supported.push_back(capability);
    }
    EXPECT_EQ(supported, (std::vector<long>{1, 3, 4, 7, 9}));
    EXPECT_EQ(transfer->put_AllowReceive(VARIANT_TRUE), S_OK);
    EXPECT_EQ(transfer->CopyKDSFailedOnOOM(VARIANT_TRUE), S_OK);
    EXPECT_EQ(transfer->SetItemStatus(nullptr, 1), E_NOTIMPL);
}

TEST_F(TransferCommands, ReadTheLow32BitsOfAnIntegerAsTheirFlagsAndNothingElse) {
    ComPtr<IKEnum> listed;
    // A text is no flags word, so the command waits for its end.
    ASSERT_EQ(m_transfer.Get()->Enum(_variant_t(L"16777216"), Missing(), &listed), S_OK);
    EXPECT_EQ(m_events.Reports(), (Triples{kListed, Completed(Method::Enum)}));
    m_events.Clear();

    phone::Hold walk(phone::Next(Function::TELAGetFolderInfo));
    const _variant_t wide(std::int64_t{0x7F00000000} | kAsynchronous);
    ASSERT_EQ(m_transfer.Get()->Enum(wide, Missing(), listed.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Collection(listed.Get()).Count(), 0);
    walk.Release();
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(Collection(listed.Get()).Count(), 1);
}

// The host may hand back what it was given, and keep what it holds.
TEST_F(TransferCommands, LeaveTheCollectionsThatTheHostHoldsAlone) {
    const Collection listed = ItemsOf(m_transfer.Enum());
    ASSERT_EQ(listed.Count(), 1);
    const Collection fetched = ItemsOf(m_transfer.Fetch(listed));
    EXPECT_EQ(listed.Count(), 1);
    ASSERT_EQ(fetched.Count(), 1);

    ASSERT_TRUE(Succeeded(m_transfer.Delete(listed)));
    EXPECT_EQ(m_phone.Files(), Texts());
    EXPECT_EQ(listed.Count(), 1);
    EXPECT_EQ(fetched.Count(), 1);
}

TEST_F(TransferCommands, FromInsideTheirOwnEventFailAtOnceAndLeaveTheRunningOneAlone) {
    Outcome inside{};
    Outcome refreshed{};
    std::wstring name;
    m_events.OnNext(kListed, [&] {
        inside = m_transfer.Enum();
        refreshed = m_transfer.Refresh();
        name = m_transfer.Name();
    });
    EXPECT_TRUE(Succeeded(m_transfer.Enum()));

    EXPECT_EQ(inside.result, kErrorWithXml);
    EXPECT_FALSE(CodesOf(inside).empty());
    EXPECT_TRUE(Succeeded(refreshed));
    EXPECT_EQ(name, phone::DrivePhone().name);
    EXPECT_EQ(m_events.Reports(), (Triples{kListed, Completed(Method::Enum)}));
}

TEST_F(TransferCommands, MayBeAbortedFromInsideAnEvent) {
    Outcome aborted{};
    m_events.OnNext(kListed, [&] { aborted = m_transfer.Abort(); });
    EXPECT_EQ(m_transfer.Enum().result, E_ABORT);
    EXPECT_TRUE(Succeeded(aborted));
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Reports().back(), Cancelled(Method::Enum));
}

TEST_F(TransferCommands, MayLoseTheirLastReferenceInsideAnEventAndEndTheWorkerFirst) {
    const Signal started;
    m_events.OnNext(kListed, [&] {
        EXPECT_TRUE(started.Wait());
        m_transfer.Release();
        EXPECT_EQ(m_platform.CanUnloadNow(), S_FALSE);
    });
    ASSERT_TRUE(Succeeded(m_transfer.Enum(kAsynchronous)));
    started.Set();

    ASSERT_TRUE(m_platform.WaitUntilUnloadable());
    EXPECT_EQ(m_events.Reports().back(), Cancelled(Method::Enum));
}

// The caller is let go at once; the worker ends the copy, and the next command waits for that.
TEST_F(TransferCommands, AnAbortReleasesASynchronousCallerWithoutWaitingForTheCopy) {
    phone::Hold copy(phone::Next(Function::TELACopyFile));
    const Collection photos = Photos();
    auto sending = std::async(std::launch::async, [&] { return m_transfer.Send(photos); });
    ASSERT_TRUE(copy.WaitUntilHeld());
    EXPECT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_EQ(sending.get().result, E_ABORT);

    const Collection empty = CollectionOf({});
    auto deleting = std::async(std::launch::async, [&] { return m_transfer.Delete(empty); });
    copy.Release();
    EXPECT_TRUE(Succeeded(deleting.get()));
    EXPECT_EQ(m_events.Reports(),
              (Triples{kSendFailed, Cancelled(Method::Send), Completed(Method::Delete)}));
}

// The abort counts all the same, but only the worker's end lets the caller go.
TEST_F(TransferCommands, AnAbortThatCannotReachThePhoneFailsAndLeavesTheCallerWaiting) {
    phone::Hold copy(phone::Next(Function::TELACopyFile));
    phone::Fail(phone::Next(Function::TELACancel), kTelaConnectionLost);
    const Collection photos = Photos();
    auto sending = std::async(std::launch::async, [&] { return m_transfer.Send(photos); });
    ASSERT_TRUE(copy.WaitUntilHeld());

    const Outcome aborted = m_transfer.Abort();
    EXPECT_EQ(ApiCodeOf(aborted.errorXml), kTelaConnectionLost);
    EXPECT_EQ(sending.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    copy.Release();
    EXPECT_EQ(sending.get().result, E_ABORT);
    EXPECT_EQ(m_events.Reports().back(), Cancelled(Method::Send));
}

// Each caller waits for the command before its own, and hears how its own one ended.
TEST_F(TransferCommands, FromSeveralThreadsTakeTurns) {
    phone::Hold copy(phone::Next(Function::TELACopyFile));
    phone::Fail(phone::Next(Function::TELACopyFile), kTelaDeviceMemoryFull);
    const Collection photos = Photos();
    auto sending = std::async(std::launch::async, [&] { return m_transfer.Send(photos); });
    ASSERT_TRUE(copy.WaitUntilHeld());

    const Collection toDelete = CollectionOf({PhoneFileItem(kPhoto)});
    const Signal deletingSoon;
    const Signal listingSoon;
    auto deleting = std::async(std::launch::async, [&] {
        deletingSoon.Set();
        return m_transfer.Delete(toDelete);
    });
    auto listing = std::async(std::launch::async, [&] {
        listingSoon.Set();
        return m_transfer.Enum();
    });
    ASSERT_TRUE(deletingSoon.Wait() && listingSoon.Wait());
    copy.Release();

    const Codes sent = CodesOf(sending.get());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), kRemoteMemoryFull);
    EXPECT_TRUE(Succeeded(deleting.get()));
    const int listed = ItemsOf(listing.get()).Count();

    // The phone's photo is listed unless it has been deleted first.
    const Triples listingReports =
        listed == 0 ? Triples{Completed(Method::Enum)} : Triples{kListed, Completed(Method::Enum)};
    const Triples deletingReports{kDeleted, Completed(Method::Delete)};
    Triples expected{kSendFailed, EndedInError(Method::Send)};
    for (const Triples& next : listed == 0 ? std::vector{deletingReports, listingReports}
                                           : std::vector{listingReports, deletingReports}) {
        expected.insert(expected.end(), next.begin(), next.end());
    }
    EXPECT_EQ(m_events.Reports(), expected);
}

// An Abort that is still under way as the next command begins counts for the run that it found,
// which was aborted already, and does not let the next caller go before that caller's worker ends.
TEST_F(TransferCommands, WaitForTheirWorkerAfterALateAbort) {
    phone::Hold firstCopy(phone::Next(Function::TELACopyFile));
    const Collection photos = Photos();
    auto aborted = std::async(std::launch::async, [&] { return m_transfer.Send(photos); });
    ASSERT_TRUE(firstCopy.WaitUntilHeld());
    phone::Hold secondCopy(phone::Next(Function::TELACopyFile));
    EXPECT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_EQ(aborted.get().result, E_ABORT);

    phone::Hold cancel(phone::Next(Function::TELACancel));
    auto aborting = std::async(std::launch::async, [&] { return m_transfer.Abort(); });
    ASSERT_TRUE(cancel.WaitUntilHeld());
    // The next worker's first call: by then its caller has begun the run and waits for it.
    phone::Hold started(phone::Next(Function::TELAGetDevice));
    firstCopy.Release();
    auto sending = std::async(std::launch::async, [&] { return m_transfer.Send(photos); });
    ASSERT_TRUE(started.WaitUntilHeld());
    m_events.Clear();
    cancel.Release();
    EXPECT_TRUE(Succeeded(aborting.get()));
    started.Release();

    ASSERT_TRUE(secondCopy.WaitUntilHeld());
    EXPECT_EQ(sending.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    secondCopy.Release();
    EXPECT_TRUE(Succeeded(sending.get()));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
}

// The API's own "cancelled" means that an operation stopped short, unless the host asked for it.
TEST_F(TransferCommands, EndInErrorWhenTheApiCancelsUnasked) {
    phone::Fail(phone::Next(Function::TELACopyFile), kTelaCancelled);
    const Outcome unasked = m_transfer.Send(Photos());
    EXPECT_EQ(unasked.result, kErrorWithXml);
    EXPECT_EQ(ApiCodeOf(unasked.errorXml), kTelaCancelled);
    EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, EndedInError(Method::Send)}));
    m_events.Clear();

    phone::During(phone::Next(Function::TELACopyFile), [&] { m_transfer.Abort(); });
    phone::Fail(phone::Next(Function::TELACopyFile), kTelaCancelled);
    EXPECT_EQ(m_transfer.Send(Photos()).result, E_ABORT);
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, Cancelled(Method::Send)}));
}

// Hosts show the newest entry that is no trace entry. For these causes it says what to do.
TEST_F(TransferCommands, EndWithPlainWordsForTheErrorsThatAPersonCanActOn) {
    const std::int32_t plainWords[] = {kRemoteMemoryFull, kLocalMemoryFull, kDeviceDisconnected};
    const auto isPlain = [&](std::int32_t code) { return std::ranges::count(plainWords, code); };
    const struct {
        TelaResult cause;
        Codes plain;
    } cases[] = {
        {kTelaDeviceMemoryFull, {kRemoteMemoryFull}},
        {kTelaPcMemoryFull, {kLocalMemoryFull}},
        {kTelaConnectionLost, {kDeviceDisconnected}},
        {kTelaTimeout, {}},
    };
    for (const auto& [cause, plain] : cases) {
        phone::Fail(phone::Next(Function::TELACopyFile), cause);
        const Outcome sent = m_transfer.Send(Photos());
        EXPECT_EQ(ApiCodeOf(sent.errorXml), cause);
        const Codes codes = CodesOf(sent);
        Codes found;
        std::ranges::copy_if(codes, std::back_inserter(found), isPlain);
        EXPECT_EQ(found, plain) << std::hex << cause;
        if (!plain.empty()) {
            EXPECT_EQ(codes.back(), plain.front()) << std::hex << cause;
        }
    }
}

}  // namespace
