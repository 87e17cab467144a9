#include <algorithm>
#include <future>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;
using phone::Function;

constexpr wchar_t kPhoto[] = LR"(C:\Data\Images\a.jpg)";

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

// Nor does the worker close the file system under a cancel that is still running. It may come to
// the file system only after the cancel has ended, so the race is run a few times.
TEST_F(TransferAbort, LetsTheWorkerReopenTheFileSystemOnlyAfterTheCancel) {
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        phone::Hold cancel(phone::Next(Function::TELACancel));
        auto aborting = std::async(std::launch::async, [&] { return m_transfer.Abort(); });
        ASSERT_TRUE(cancel.WaitUntilHeld());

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

}  // namespace
