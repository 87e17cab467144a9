#include "standins/client/Heap.h"
#include "tests/support/Eventually.h"
#include "tests/support/Program.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

bool IsLoaded() {
    return GetModuleHandleW(kComponentName) != nullptr;
}

bool Unload() {
    CoFreeUnusedLibrariesEx(0, 0);
    return !IsLoaded();
}

DWORD LowestFreeTlsSlot() {
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

// Another process registers the DLL, so that only COM holds it in this one.
class Unloading : public PhoneTest {
protected:
    Unloading() { EXPECT_EQ(RunProgram(L"regsvr32 /s " + m_file), 0U); }
    ~Unloading() override { EXPECT_EQ(RunProgram(L"regsvr32 /s /u " + m_file), 0U); }

    // Also raises an error, for which the C++ runtime keeps state of its own.
    static void LoadUseAndUnload() {
        {
            const Enumerator enumerator(CLSID_KFileSystemTransferEnum);
            const Transfer transfer = TransfersIn(ItemsOf(enumerator.GetTransfers())).at(0);
            EXPECT_TRUE(Succeeded(transfer.Enum()));
            EXPECT_EQ(transfer.Delete({}).result, kErrorWithXml);
            EXPECT_FALSE(Unload());
        }
        EXPECT_TRUE(Unload());
    }

    const std::wstring m_file = L'"' + BesideTestProgram(kComponentName) + L'"';
    InstalledHost m_host;
    phone::Phone m_phone;
};

TEST_F(Unloading, GivesBackItsMemoryAndThreadLocalSlotsEachTime) {
    constexpr int kRounds = 20;
    // The C++ runtime keeps a few small blocks that it offers no way to free.
    constexpr std::int64_t kToleratedBytesPerRound = 2048;
    LoadUseAndUnload();

    const std::int64_t before = client::HeapBytes();
    const DWORD freeSlot = LowestFreeTlsSlot();
    for (int round = 0; round < kRounds; ++round) LoadUseAndUnload();
    EXPECT_LT((client::HeapBytes() - before) / kRounds, kToleratedBytesPerRound);
    EXPECT_EQ(LowestFreeTlsSlot(), freeSlot);
}

TEST_F(Unloading, FollowsATeardownOnAnotherThread) {
    Enumerator enumerator(CLSID_KFileSystemTransferEnum);
    EventLog events(enumerator.Get());
    events.OnEach([&](const Event&) {
        enumerator.Release();
        EXPECT_FALSE(Unload());
    });
    m_phone.Unplug();

    ASSERT_TRUE(phone::WaitForNotifications());
    EXPECT_TRUE(Eventually(Unload));
}

}  // namespace
