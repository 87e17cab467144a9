/*
 * Runs commands, aborts, refreshes, event logs and extra transfers on two phones at the same time,
 * and checks that each answer is one that a host may be told. CrowdAround starts four threads for
 * a phone. The one that gives the commands sets the length of the run, and the other three repeat
 * their action until it clears a shared flag.
 */
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr int kRounds = 12;

// What a host may be told, whatever else is going on.
testing::AssertionResult IsAnAnswer(const Outcome& outcome) {
    if (outcome.result == S_OK || outcome.result == E_ABORT) return testing::AssertionSuccess();
    if (outcome.result != kErrorWithXml) {
        return testing::AssertionFailure() << ComError("The call", outcome.result).what();
    }
    // The entries are dropped, because which errors a command meets here depends on the timing.
    ErrorEntries(outcome.errorXml);
    return testing::AssertionSuccess();
}

// A host thread in the multithreaded apartment.
std::thread HostThread(std::function<void()> work) {
    return std::thread([work = std::move(work)] {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        EXPECT_NO_THROW(work());
        CoUninitialize();
    });
}

// Two phones, and for each a few host threads that do everything at once to its transfer for as
// long as its commands go on. Each thread has a reference of its own, so that whichever ends last
// releases the transfer.
class Crowd : public ComponentTest {
protected:
    void CrowdAround(const phone::Phone& phone, std::vector<std::thread>& threads) {
        Transfer transfer = OpenTransfer(phone);
        const Item photo = PcFile(L"photo of " + phone.SerialNumber() + L".jpg", "photo");
        // Shared, because CrowdAround returns while its threads may still run. The phone is held
        // by reference and must outlive them.
        const auto commanding = std::make_shared<std::atomic<bool>>(true);
        const auto whileCommanding = [commanding](const std::function<void()>& action) {
            // Acts at least once, even if the commands are already over.
            do action();
            while (*commanding);
        };

        threads.push_back(HostThread([transfer, photo, commanding]() mutable {
            for (int round = 0; round < kRounds; ++round) {
                // Rounds 0 to 3 already pair both flags with both ways: of these only 0 and 3 use
                // content access, the first synchronous and the second asynchronous.
                const Flags flags = round % 2 ? kAsynchronous : 0;
                const Flags way = round % 3 ? 0 : kEnumUseContentAccess;
                EXPECT_TRUE(IsAnAnswer(transfer.Send(CollectionOf({photo}), flags)));
                const Outcome listed = transfer.Enum(flags | way);
                EXPECT_TRUE(IsAnAnswer(listed));
                EXPECT_TRUE(IsAnAnswer(transfer.Fetch(listed.items, flags | kFetchThumbnails)));
                EXPECT_TRUE(IsAnAnswer(transfer.Delete(listed.items, flags)));
            }
            *commanding = false;
            // Lets go while COM is still initialized on this thread; the captured copy is
            // destroyed only after CoUninitialize.
            transfer.Release();
        }));
        threads.push_back(HostThread([transfer, whileCommanding]() mutable {
            whileCommanding([&] {
                EXPECT_TRUE(IsAnAnswer(transfer.Abort()));
                EXPECT_TRUE(IsAnAnswer(transfer.Refresh()));
            });
            transfer.Release();
        }));
        threads.push_back(HostThread([transfer, whileCommanding]() mutable {
            // Each pass makes and destroys a log, so one may come or go in the middle of a
            // command.
            whileCommanding([&] { const EventLog events(transfer.Get()); });
            transfer.Release();
        }));
        threads.push_back(HostThread([&phone, whileCommanding] {
            whileCommanding([&] { OpenTransfer(phone).Release(); });
        }));
    }
};

TEST_F(Crowd, CommandsAbortsRefreshesListenersAndReleasesAtOnceOnTwoPhones) {
    const phone::Phone drivePhone(phone::DrivePhone());
    const phone::Phone namedPhone(phone::NamedPhone());
    std::vector<std::thread> threads;
    CrowdAround(drivePhone, threads);
    CrowdAround(namedPhone, threads);
    // The threads must end before the phones that they refer to are destroyed.
    for (std::thread& thread : threads) thread.join();
}

}  // namespace
