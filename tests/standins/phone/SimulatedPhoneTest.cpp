/*
 * Checks the simulated phone through its file, content and device functions: copying, cancelling,
 * walking folders, logging changes and notifying. A test describes or alters a phone, calls the
 * bound functions and compares what they report with what the phone holds. Where timing matters, a
 * copy or a listener is stopped at a known point with Hold, During or Signal, the test acts, and
 * then lets it go on, so that the order of events is fixed. A test closes the handles that it
 * opens itself; the fixture closes only its own.
 */
#include <filesystem>
#include <functional>
#include <future>
#include <span>

#include "tests/standins/phone/BareApiTest.h"
#include "tests/support/Signal.h"
#include "tests/support/TempFolder.h"

namespace {

using Texts = std::vector<std::wstring>;
using SimulatedPhone = BareApiTest;

constexpr DWORD kFetch = kTelaCopyFromPhone | kTelaCopyAlways;
constexpr DWORD kSend = kTelaCopyToPhone | kTelaCopyAlways;

TEST_F(SimulatedPhone, CopiesBothWaysUntilItsStorageIsFull) {
    const TempFolder pc;
    const std::wstring folder = pc.Path();
    const phone::Bytes bytes = phone::Bytes::Generated(200'000, 7);
    handset.AddFile(L"C:\\Data\\Images\\a.jpg", {bytes});
    // The name is matched without regard to case, and the copy on the PC takes the spelling of the
    // call.
    ASSERT_EQ(TELACopyFile(files, kFetch, L"A.JPG", L"\\\\c:\\data\\images", folder.c_str()),
              kTelaOk);
    EXPECT_TRUE(BytesOf(pc / L"A.JPG") == bytes.All());

    // Room for one copy of 200,000 bytes: 100,000 remain, so the second copy fails, and the final
    // list shows that it leaves no file behind.
    handset.SetFreeMemory(L"MMC", 300'000);
    ASSERT_EQ(TELACopyFile(files, kSend, L"A.JPG", folder.c_str(), L"\\\\E:\\Music"), kTelaOk);
    EXPECT_TRUE(handset.BytesOf(L"e:\\music\\a.jpg") == bytes.All());
    EXPECT_EQ(handset.FreeMemory(L"MMC"), 100'000);
    EXPECT_EQ(TELACopyFile(files, kSend, L"A.JPG", folder.c_str(), L"\\\\E:"),
              kTelaDeviceMemoryFull);
    EXPECT_EQ(handset.Files(), (Texts{L"C:\\Data\\Images\\a.jpg", L"E:\\Music\\A.JPG"}));
}

// From the top after two backslashes or more, else from the current folder; a run of backslashes
// is one.
TEST_F(SimulatedPhone, TakesOneFolderInEachSpellingThatTheApiTakes) {
    const TempFolder pc;
    pc.Write(L"a.jpg", "abc");
    handset.AddFolder(LR"(E:\Media)");
    phone::Phone named(phone::NamedPhone());
    const TelaHandle namedFiles = OpenFiles(named);
    const struct {
        phone::Phone& phone;
        TelaHandle handle;
        std::vector<const wchar_t*> spellings;
        const wchar_t* file;
    } cases[] = {
        {handset,
         files,
         {LR"(\\E:\Media)", LR"(\\E:\\Media)", LR"(\\E:\Media\\)", LR"(\\\E:\Media)"},
         LR"(E:\Media\a.jpg)"},
        {named,
         namedFiles,
         {L"Music", LR"(\Music)", LR"(\\\Music)", LR"(\\Music\\)"},
         LR"(\\Music\a.jpg)"},
    };
    for (const auto& [target, handle, spellings, file] : cases) {
        for (const wchar_t* folder : spellings) {
            EXPECT_EQ(TELACopyFile(handle, kSend, L"a.jpg", pc.Path().c_str(), folder), kTelaOk)
                << folder;
        }
        // Each spelling writes the same file again, so a list of one entry shows that all of them
        // named the same folder.
        EXPECT_EQ(target.Files(), Texts{file});
    }
    TELACloseFS(namedFiles);
}

TEST_F(SimulatedPhone, EndsAHeldCopyThatWasCancelledAndLeavesNoFile) {
    const TempFolder pc;
    handset.AddFile(L"E:\\film.mp4", {phone::Bytes::Generated(3'000'000'000)});
    handset.Alter([](phone::Description& description) { description.blockSize = 1000; });
    EXPECT_EQ(TELACancel(files), kTelaNothingRunning);

    // The copy stops after two blocks of 1,000 bytes and is cancelled there, hence the 2,000 bytes
    // counted below. The cancel returns at once here; if it waited for the held copy, Release
    // would never be reached.
    phone::Hold hold(phone::AfterBlock(2));
    auto copy = std::async(std::launch::async, [&] {
        return TELACopyFile(files, kFetch, L"film.mp4", L"\\\\E:", pc.Path().c_str());
    });
    ASSERT_TRUE(hold.WaitUntilHeld());
    EXPECT_EQ(TELACancel(files), kTelaOk);
    hold.Release();

    EXPECT_EQ(copy.get(), kTelaCancelled);
    EXPECT_EQ(phone::BytesCopied(), 2000U);
    EXPECT_TRUE(std::filesystem::is_empty(pc.Path()));
}

// A cancel that waits returns once the copy has ended and told its listener once more where. From
// inside the listener it only ends the copy.
TEST_F(SimulatedPhone, LetsACancelThatWaitsReturnOnceTheCopyHasEnded) {
    // Records the bytes reported and, when told to, cancels from within a report. Every report
    // then cancels again, so cancelledInside holds the answer to the last. The fields have no
    // lock: cancelInside is set while the copy is held, and the results are read after copy.get().
    class Listener final : public IVOLAPINotify {
    public:
        TelaResult OnFSOperationState(DWORD, DWORD, DWORD bytesDone, DWORD) override {
            reports.push_back(bytesDone);
            if (cancelInside) cancelledInside = cancel();
            return kTelaOk;
        }
        TelaResult OnFSNotification(DWORD) override { return kTelaOk; }

        std::function<TelaResult()> cancel;
        bool cancelInside = false;
        TelaResult cancelledInside = kTelaOk;
        std::vector<DWORD> reports;
    };

    const TempFolder pc;
    // Far too long to end by itself before the cancel arrives.
    handset.AddFile(L"E:\\film.mp4", {phone::Bytes::Generated(10'000)});
    handset.Alter([](phone::Description& description) {
        description.blockSize = 1;
        description.cancelWaitsForCopy = true;
    });
    for (const bool inside : {false, true}) {
        Listener listener;
        listener.cancel = [&] { return TELACancel(files); };
        ASSERT_EQ(TELARegisterFSNotifyIF(files, kTelaRegister, &listener), kTelaOk);
        phone::Hold hold(phone::AfterBlock(2));
        auto copy = std::async(std::launch::async, [&] {
            return TELACopyFile(files, kFetch, L"film.mp4", L"\\\\E:", pc.Path().c_str());
        });
        ASSERT_TRUE(hold.WaitUntilHeld());
        if (inside) {
            listener.cancelInside = true;
            hold.Release();
        } else {
            // A waiting cancel cannot return while the copy is held, and this thread is inside it,
            // so the hold is released from within the call. Releasing it earlier would let the
            // copy run on ahead of the cancel.
            phone::During(phone::Next(Function::TELACancel), [&] { hold.Release(); });
            EXPECT_EQ(TELACancel(files), kTelaCancelled);
            // Ended in the phone; its thread may still be storing the result.
            EXPECT_EQ(copy.wait_for(std::chrono::milliseconds(kDeadlineMs)),
                      std::future_status::ready);
        }

        EXPECT_EQ(copy.get(), kTelaCancelled);
        const std::vector<DWORD>& reports = listener.reports;
        // At least two blocks and the closing report, which repeats the position of the one before
        // it.
        ASSERT_GE(reports.size(), 3U);
        EXPECT_EQ(reports.back(), reports[reports.size() - 2]) << inside;
        EXPECT_EQ(listener.cancelledInside, kTelaOk);
        // The listener lives for one round only and must be taken off before it is destroyed.
        EXPECT_EQ(TELARegisterFSNotifyIF(files, kTelaUnregister, &listener), kTelaOk);
    }
}

TEST_F(SimulatedPhone, FillsAFolderJustBeforeItsCallbackOrTheWholeTreeOrItsArraysAhead) {
    const struct {
        bool walksAhead;
        bool publishesAhead;
        LONG filesAhead;
        bool namedAhead;
    } cases[] = {{false, false, 0, false}, {true, false, 1, true}, {false, true, 1, false}};
    for (const auto& [walksAhead, publishesAhead, filesAhead, namedAhead] : cases) {
        phone::Description description = phone::NamedPhone();
        // Leaves the memory card as the only folder below the top, so subfolders[0] is the card.
        description.mediaFolders.clear();
        description.walksAhead = walksAhead;
        description.publishesAhead = publishesAhead;
        phone::Phone named(description);
        named.AddFile(L"\\\\Memory card\\a.jpg");
        const TelaHandle handle = OpenFiles(named);

        TELA_FOLDER_CONTENT top{.size = sizeof top};
        // Looks into top while the call is still filling it, at the first folder's callback.
        // Filling late shows no files yet, walking ahead shows a finished one, and publishing
        // ahead shows a count of 1 whose entry has no name.
        phone::During(phone::AfterFolder(1), [&] {
            const TELA_FOLDER_CONTENT& card = top.subfolders[0];
            EXPECT_EQ(card.fileCount, filesAhead);
            EXPECT_EQ(card.fileCount > 0 && card.files[0].name, namedAhead);
        });
        ASSERT_EQ(TELAGetFolderInfo(handle, kTelaListTree, 0, L"\\\\", &top, nullptr), kTelaOk);
        EXPECT_STREQ(top.subfolders[0].name, L"\\\\Memory card");
        EXPECT_STREQ(top.subfolders[0].files[0].name, L"a.jpg");
        TELAFreeFolderContentStructure(&top);
        TELACloseFS(handle);
    }
    // Two folders, the top and the card, in each of three rounds.
    EXPECT_EQ(phone::CallCount(Function::FolderWalked), 6U);
}

TEST_F(SimulatedPhone, LogsWhatIsSentChangedAndDeleted) {
    LONGLONG position = handset.LogPosition();
    std::vector<DWORD> codes;
    const auto read = [&] {
        TelaHandle log = 0;
        // The 64-bit position travels as its low and high halves: 0x100000002 goes in as 2 and 1.
        const TelaResult result =
            MEDChangeLogReadBegin(access, nullptr, position, position >> 32, &log);
        MED_CHANGE_LOG_ITEM entry{.size = sizeof entry};
        while (MEDChangeLogReadNext(log, &entry) == kTelaOk) {
            codes.push_back(entry.changeCode);
            MEDFreeChangeLogItem(log, &entry);
        }
        // Moves position to the end of what was read, so the next read finds only newer entries.
        // The log is ended even when nothing had changed.
        EXPECT_EQ(MEDChangeLogReadEnd(log, &position), kTelaOk);
        return result;
    };

    const TempFolder pc;
    pc.Write(L"a.mp3", "sent");
    ASSERT_EQ(TELACopyFile(files, kSend, L"a.mp3", pc.Path().c_str(), L"\\\\E:"), kTelaOk);
    // Differs from the sent file in case only, so it is the same file and counts as changed.
    handset.AddFile(L"E:\\A.mp3");
    ASSERT_EQ(TELADeleteFile(files, L"a.mp3", L"\\\\E:"), kTelaOk);
    EXPECT_EQ(read(), kTelaOk);
    EXPECT_EQ(read(), kTelaNoChanges);
    EXPECT_EQ(codes, (std::vector{phone::kAdded, phone::kChanged, phone::kRemoved}));
}

TEST_F(SimulatedPhone, HoldsAHundredThousandFilesInBothViews) {
    constexpr int kFolders = 100;
    constexpr int kFilesPerFolder = 1000;
    phone::Phone big(phone::DrivePhone(L"big"));
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::wstring path = L"C:\\Data\\Images\\" + std::to_wstring(folder) + L"\\";
        for (int file = 0; file < kFilesPerFolder; ++file) {
            big.AddFile(path + std::to_wstring(file) + L".jpg", {phone::Bytes::Generated(1000)});
        }
    }

    const TelaHandle bigFiles = OpenFiles(big);
    TELA_FOLDER_CONTENT images{.size = sizeof images};
    ASSERT_EQ(
        TELAGetFolderInfo(bigFiles, kTelaListTree, 0, L"\\\\C:\\Data\\Images", &images, nullptr),
        kTelaOk);
    LONG walked = 0;
    for (const TELA_FOLDER_CONTENT& folder : std::span(images.subfolders, images.subfolderCount)) {
        walked += folder.fileCount;
    }
    TELAFreeFolderContentStructure(&images);
    TELACloseFS(bigFiles);
    EXPECT_EQ(walked, kFolders * kFilesPerFolder);

    TelaMedium medium = kTelaAnyMedium;
    TelaHandle bigAccess = 0;
    ASSERT_EQ(MEDOpen(L"big", &medium, kTelaOpenContent, &bigAccess), kTelaOk);
    MED_FOLDER root{.size = sizeof root};
    ASSERT_EQ(MEDGetFolderInfo2(bigAccess, kTelaListContent, &root), kTelaOk);
    // The same 100,000 files, now counted by ID over the root's folders; the totals agree only if
    // no file is missed or listed twice.
    DWORD listed = 0;
    for (const MED_FOLDER& folder : std::span(root.subfolders, root.subfolderCount)) {
        MED_ID_LIST ids{.size = sizeof ids};
        ASSERT_EQ(MEDGetIDList(bigAccess, folder.folderID, kTelaListContent, &ids), kTelaOk);
        listed += ids.count;
        MEDFreeIdListStructure(&ids);
    }
    MEDFreeFolderInfoStructure(&root);
    MEDClose(bigAccess);
    EXPECT_EQ(listed, DWORD{kFolders * kFilesPerFolder});
}

// Stays inside OnDeviceRemoved until the test lets it leave. The list heard has no lock and is
// read only after WaitForNotifications. If the wait gives up, no serial number is noted and the
// comparison fails.
struct WaitingListener final : IHUBAPIDeviceNotify {
    void OnDeviceListUpdated() override { heard.emplace_back(L"list"); }
    void OnDeviceAdded(const wchar_t*, DWORD) override { heard.emplace_back(L"added"); }
    void OnDeviceUpdated(DWORD, DWORD) override {}
    void OnDeviceRemoved(const wchar_t* serialNumber, DWORD) override {
        entered.Set();
        if (mayLeave.Wait()) heard.emplace_back(serialNumber);
    }

    Signal entered;
    Signal mayLeave;
    Texts heard;
};

TEST_F(SimulatedPhone, LetsAManagerCloseUnderANotificationAndStartsNoOther) {
    WaitingListener listener;
    TelaHandle manager = 0;
    TELAOpenDM(&manager);
    TELARegisterDMNotifyIF(manager, kTelaRegister, &listener);
    handset.Unplug();
    handset.Plug();
    // Plugging in again does not revive a handle opened before the phone was unplugged.
    EXPECT_EQ(TELASetCurrentFolder(files, L"\\\\E:"), kTelaConnectionLost);

    ASSERT_TRUE(listener.entered.Wait());
    // Must return while the listener is still inside its callback, since mayLeave is set only
    // afterwards. The arrival from Plug is then not passed on: only the serial number of the
    // removal is heard.
    TELACloseDM(manager);
    listener.mayLeave.Set();
    ASSERT_TRUE(phone::WaitForNotifications());
    EXPECT_EQ(listener.heard, Texts{handset.SerialNumber()});
}

}  // namespace
