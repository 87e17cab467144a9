#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <utility>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;
using phone::Function;

constexpr wchar_t kPhoto[] = LR"(C:\Data\Images\a.jpg)";

// How long a test waits for a call that the rule under test keeps from coming. Without the rule it
// comes at once.
constexpr DWORD kMomentMs = 500;

// Against a phone whose cancel waits for the copy that it ends. Each block of a copy is one byte.
class TransferAbort : public TransferTest {
protected:
    TransferAbort() {
        m_phone.Alter([](phone::Description& description) {
            description.cancelWaitsForCopy = true;
            description.blockSize = 1;
        });
        m_phone.AddFile(kPhoto, {"abc"});
    }

    Collection Photos() const { return CollectionOf({PcFile(L"a.jpg", "abc")}); }

    // Binds the transfer anew, as the enumerator does.
    HRESULT Init() const {
        const _bstr_t serialNumber(m_phone.SerialNumber().c_str());
        return m_transfer.As<IKFileSystemTransferInit>()->Init(serialNumber, nullptr);
    }
};

// The copy tells its listener where it ended while the cancel waits for it. Neither that report
// nor an Abort from the host's listener may wait for the Abort that is under way.
TEST_F(TransferAbort, ReturnsWhenTheCancelHasWaitedForTheCopy) {
    for (const Flags copying : {Flags{0}, kAsynchronous}) {
        phone::Hold block(phone::AfterBlock(1));
        const Collection photos = Photos();
        auto sending =
            std::async(std::launch::async, [&] { return m_transfer.Send(photos, copying); });
        ASSERT_TRUE(block.WaitUntilHeld());

        const Signal cancelling;
        phone::During(phone::Next(Function::TELACancel), [&] {
            cancelling.Set();
            block.Release();
        });
        std::vector<Outcome> fromListener;
        m_events.OnEach([&](const client::Event&) {
            if (cancelling.IsSet()) fromListener.push_back(m_transfer.Abort());
        });
        EXPECT_TRUE(Succeeded(m_transfer.Abort()));
        EXPECT_EQ(sending.get().result, copying ? S_OK : E_ABORT);
        ASSERT_TRUE(m_events.WaitForEnd());
        m_events.OnEach({});

        EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, Cancelled(Method::Send)}));
        EXPECT_GE(fromListener.size(), 2U);
        EXPECT_TRUE(std::ranges::all_of(fromListener, Succeeded));
        m_events.Clear();
    }
}

// The change log is read through content access, which the Abort cancels without waiting for it.
TEST_F(TransferAbort, OfARefreshReturnsAtOnceAndTheRefreshEndsCancelled) {
    phone::Hold read(phone::Next(Function::MEDReadItem));
    auto listing =
        std::async(std::launch::async, [&] { return m_transfer.Enum(kEnumUseContentAccess); });
    ASSERT_TRUE(read.WaitUntilHeld());
    EXPECT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_EQ(listing.get().result, E_ABORT);
    read.Release();

    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Reports(), (Triples{kFullRefresh, Cancelled(Method::Enum)}));
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), std::nullopt);
}

// The worker closes and opens the file system again as it starts. Whatever comes meanwhile waits
// for it, and none of the API's calls finds the file system closed.
TEST_F(TransferAbort, RefreshAndInitWaitForTheWorkerToReopenTheFileSystem) {
    phone::Hold reopen(phone::Next(Function::TELAOpenFS));
    ASSERT_TRUE(Succeeded(m_transfer.Send(Photos(), kAsynchronous)));
    ASSERT_TRUE(reopen.WaitUntilHeld());
    auto aborting = std::async(std::launch::async, [&] { return m_transfer.Abort(); });
    auto refreshing = std::async(std::launch::async, [&] { return m_transfer.Refresh(); });
    auto initialising = std::async(std::launch::async, [&] { return Init(); });
    reopen.Release();

    EXPECT_TRUE(Succeeded(aborting.get()));
    EXPECT_TRUE(Succeeded(refreshing.get()));
    EXPECT_EQ(initialising.get(), S_OK);
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Reports().back(), Cancelled(Method::Send));
}

// Nor does the worker close the file system under a cancel that is still running: here that of an
// Abort of the run before, which ended meanwhile. Without the worker's wait, whether it came to the
// file system first would be a race, so the race is run a few times.
TEST_F(TransferAbort, LetsTheWorkerReopenTheFileSystemOnlyAfterTheCancel) {
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        phone::Hold copy(phone::Next(Function::TELACopyFile));
        ASSERT_TRUE(Succeeded(m_transfer.Send(Photos(), kAsynchronous)));
        ASSERT_TRUE(copy.WaitUntilHeld());
        phone::Hold cancel(phone::Next(Function::TELACancel));
        auto aborting = std::async(std::launch::async, [&] { return m_transfer.Abort(); });
        ASSERT_TRUE(cancel.WaitUntilHeld());
        copy.Release();
        ASSERT_TRUE(m_events.WaitForEnd());
        m_events.Clear();

        // The worker's last call before it reopens the file system.
        const Signal reopeningSoon;
        phone::Amend(phone::Next(Function::TELAFreeDeviceStructure),
                     [&](const phone::Call&) { reopeningSoon.Set(); });
        ASSERT_TRUE(Succeeded(m_transfer.Delete(CollectionOf({}), kAsynchronous)));
        ASSERT_TRUE(reopeningSoon.Wait());
        cancel.Release();
        EXPECT_TRUE(Succeeded(aborting.get()));
        ASSERT_TRUE(m_events.WaitForEnd());
        EXPECT_EQ(m_events.Reports(), Triples{Completed(Method::Delete)});
        m_events.Clear();
    }
}

// An Abort of a run that an earlier Abort has ended finds nothing of it left on the phone.
using AbortOfAnAbortedRun = TransferTest;

TEST_F(AbortOfAnAbortedRun, CancelsNothing) {
    m_phone.AddFile(kPhoto, {"abc"});
    const Collection photos = CollectionOf({PhoneFileItem(kPhoto)});
    phone::Hold copy(phone::Next(Function::TELACopyFile));
    // An aborted Fetch returns only once its worker has ended.
    auto fetching = std::async(std::launch::async, [&] { return m_transfer.Fetch(photos); });
    ASSERT_TRUE(copy.WaitUntilHeld());
    ASSERT_TRUE(Succeeded(m_transfer.Abort()));
    copy.Release();
    ASSERT_EQ(fetching.get().result, E_ABORT);

    const size_t cancels = phone::CallCount(Function::TELACancel);
    EXPECT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_EQ(phone::CallCount(Function::TELACancel), cancels);
}

// Nor does an Abort after the final event of an asynchronous run, whose worker may still be
// finishing, or one from inside that event; nor the last release there.
class AfterTheFinalEvent : public TransferTest {
protected:
    // Aborts an asynchronous Send as it copies, then runs `action` inside its final event. False
    // when it did not come to that event.
    bool AbortASendAnd(std::function<void()> action) {
        phone::Hold copy(phone::Next(Function::TELACopyFile));
        const Collection photos = CollectionOf({PcFile(L"a.jpg", "abc")});
        if (!Succeeded(m_transfer.Send(photos, kAsynchronous)) || !copy.WaitUntilHeld() ||
            !Succeeded(m_transfer.Abort())) {
            return false;
        }
        m_events.OnNext(Cancelled(Method::Send), [this, action = std::move(action)] {
            m_cancels = phone::CallCount(Function::TELACancel);
            action();
        });
        copy.Release();
        return m_events.WaitForEnd() && m_cancels;
    }

    // Up to the final event: the copy's listener may cancel once more as it sees the run aborted.
    std::optional<size_t> m_cancels;
};

TEST_F(AfterTheFinalEvent, AnAbortCancelsNothing) {
    Outcome fromListener{.result = E_FAIL};
    ASSERT_TRUE(AbortASendAnd([&] { fromListener = m_transfer.Abort(); }));

    EXPECT_TRUE(Succeeded(fromListener));
    EXPECT_TRUE(Succeeded(m_transfer.Abort()));
    EXPECT_EQ(phone::CallCount(Function::TELACancel), m_cancels);
    EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, Cancelled(Method::Send)}));
}

TEST_F(AfterTheFinalEvent, TheLastReleaseCancelsNothing) {
    // The transfer ends on another thread, which waits for the worker, held here in its event.
    ASSERT_TRUE(AbortASendAnd([&] {
        const phone::Hold cancel(phone::Next(Function::TELACancel));
        m_transfer.Release();
        EXPECT_FALSE(cancel.WaitUntilHeld(kMomentMs));
    }));

    ASSERT_TRUE(m_platform.WaitUntilUnloadable());
    EXPECT_EQ(phone::CallCount(Function::TELACancel), m_cancels);
}

// Init closes the file system of the phone before as it names another. An Abort whose cancel is
// still under way as Init begins keeps that close waiting until the cancel has returned.
using InitAfterAnAbort = TransferTest;

TEST_F(InitAfterAnAbort, ClosesTheFileSystemOfThePhoneBeforeUnderNoCancel) {
    phone::Hold copy(phone::Next(Function::TELACopyFile));
    ASSERT_TRUE(Succeeded(m_transfer.Send(CollectionOf({PcFile(L"a.jpg", "abc")}), kAsynchronous)));
    ASSERT_TRUE(copy.WaitUntilHeld());
    phone::Hold cancel(phone::Next(Function::TELACancel));
    auto aborting = std::async(std::launch::async, [&] { return m_transfer.Abort(); });
    ASSERT_TRUE(cancel.WaitUntilHeld());
    copy.Release();
    ASSERT_TRUE(m_events.WaitForEnd());

    const phone::Phone other(phone::DrivePhone(L"350000000000009"));
    const _bstr_t serialNumber(other.SerialNumber().c_str());
    phone::Hold close(phone::Next(Function::TELACloseFS));
    auto initialising = std::async(std::launch::async, [&] {
        return m_transfer.As<IKFileSystemTransferInit>()->Init(serialNumber, nullptr);
    });
    EXPECT_FALSE(close.WaitUntilHeld(kMomentMs));
    cancel.Release();
    EXPECT_TRUE(Succeeded(aborting.get()));
    close.Release();
    EXPECT_EQ(initialising.get(), S_OK);
}

// A phone that offers no medium of the transfer's choice keeps its file system from run to run, so
// no reopening stands between one run and the next.
phone::Description PhoneOfTheFirstMediumOnly() {
    phone::Description description = phone::DrivePhone();
    description.connections = {{.medium = kTelaAnyMedium}};
    return description;
}

class OfTheFirstMediumOnly : public TransferTest {
protected:
    static constexpr const wchar_t* kPhotos[] = {
        LR"(C:\Data\Images\a.jpg)", LR"(C:\Data\Images\b.jpg)", LR"(C:\Data\Images\c.jpg)"};

    OfTheFirstMediumOnly() : TransferTest(PhoneOfTheFirstMediumOnly()) {
        for (const wchar_t* photo : kPhotos) m_phone.AddFile(photo, {"abc"});
    }

    Collection Photos() const { return CollectionOf({PcFile(L"d.jpg", "def")}); }
};

// The Abort settles a run that is still under way, and the run ends before the Abort comes to its
// cancel. The next run has begun as the cancel is let go: it waits for the cancel before it comes
// to the phone's files, so its copy does not begin meanwhile, and the cancel finds nothing.
TEST_F(OfTheFirstMediumOnly, ALateAbortReachesNoRunAfterTheOneThatItSettled) {
    phone::Hold copy(phone::Next(Function::TELACopyFile));
    ASSERT_TRUE(Succeeded(m_transfer.Send(Photos(), kAsynchronous)));
    ASSERT_TRUE(copy.WaitUntilHeld());
    phone::Hold cancel(phone::Next(Function::TELACancel));
    auto aborting = std::async(std::launch::async, [&] { return m_transfer.Abort(); });
    ASSERT_TRUE(cancel.WaitUntilHeld());
    copy.Release();
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Reports().back(), Cancelled(Method::Send));
    m_events.Clear();

    phone::Hold nextCopy(phone::Next(Function::TELACopyFile));
    ASSERT_TRUE(Succeeded(m_transfer.Send(Photos(), kAsynchronous)));
    EXPECT_FALSE(nextCopy.WaitUntilHeld(kMomentMs));
    cancel.Release();
    EXPECT_TRUE(Succeeded(aborting.get()));
    nextCopy.Release();
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
}

// The phone may refuse to cancel on its file system. The read of its content is cancelled all the
// same, and goes no further than the item at hand.
TEST_F(OfTheFirstMediumOnly, ThatThePhoneRefusesOnItsFileSystemStillEndsARefresh) {
    const size_t reads = phone::CallCount(Function::MEDReadItem);
    phone::Hold read(phone::Next(Function::MEDReadItem));
    phone::Fail(phone::Next(Function::TELACancel), kTelaTimeout);
    auto listing =
        std::async(std::launch::async, [&] { return m_transfer.Enum(kEnumUseContentAccess); });
    ASSERT_TRUE(read.WaitUntilHeld());
    EXPECT_EQ(m_transfer.Abort().result, kErrorWithXml);
    read.Release();

    EXPECT_EQ(listing.get().result, E_ABORT);
    EXPECT_EQ(phone::CallCount(Function::MEDReadItem), reads + 1);
}

// A run that follows an Abort of the one before: the call at which it is at work, and what its
// host must hear.
struct NextRun {
    const char* name;
    Method method;
    Function atWork;
    Triples reports;
};

const NextRun kNextRuns[] = {
    {"Send", Method::Send, Function::TELACopyFile, {kSent, Completed(Method::Send)}},
    {"FullRefresh",
     Method::Enum,
     Function::MEDReadItem,
     {kListed, kListed, kListed, kFullRefresh, Completed(Method::Enum)}},
};

void PrintTo(const NextRun& run, std::ostream* stream) {
    *stream << run.name;
}

class LateAbort : public OfTheFirstMediumOnly, public testing::WithParamInterface<NextRun> {
protected:
    Outcome Run() const {
        if (GetParam().method == Method::Send) return m_transfer.Send(Photos());
        // Each refresh lists the whole phone.
        WriteRefreshRecord(m_phone.SerialNumber(), L"0");
        return m_transfer.Enum(kEnumUseContentAccess);
    }
};

// The cancels of an Abort that came too late for its run would end whatever runs next.
TEST_P(LateAbort, ThatFindsItsRunOverCancelsNothing) {
    ASSERT_TRUE(Succeeded(Run()));
    m_events.Clear();
    // Settled as it returns, or as it comes to the phone.
    const Signal settled;
    phone::During(phone::Next(Function::TELACancel), [&] { settled.Set(); });
    phone::Hold cancel(phone::Next(Function::TELACancel));
    auto aborting = std::async(std::launch::async, [&] {
        Outcome aborted = m_transfer.Abort();
        settled.Set();
        return aborted;
    });
    ASSERT_TRUE(settled.Wait());
    phone::During(phone::Next(GetParam().atWork), [&] {
        cancel.Release();
        (void)aborting.wait_for(std::chrono::milliseconds(kDeadlineMs));
    });

    EXPECT_TRUE(Succeeded(Run()));
    EXPECT_TRUE(Succeeded(aborting.get()));
    EXPECT_EQ(m_events.Reports(), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(, LateAbort, testing::ValuesIn(kNextRuns),
                         testing::PrintToStringParamName());

}  // namespace
