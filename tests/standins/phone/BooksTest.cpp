/*
 * Checks the records that the simulated phone keeps of what it hands out. Audit lists what is
 * still open, registered, unfreed or initialised, and can be asked repeatedly; TakeComplaints
 * hands over the misuses noted so far and clears them. A test that ends a handle or a family of
 * the fixture must leave a state that the fixture's destructor can still close and terminate.
 */
#include <algorithm>
#include <thread>
#include <utility>

#include "tests/standins/phone/BareApiTest.h"

namespace {

class Books : public BareApiTest {
protected:
    static bool Audits(const std::string& line) {
        const Lines lines = phone::Audit();
        return std::ranges::find(lines, line) != lines.end();
    }
};

TEST_F(Books, ShowWhatHasNotBeenGivenBack) {
    const std::string leak = "memory from MEDGetIDList was not freed";
    MED_ID_LIST list{.size = sizeof list};
    ASSERT_EQ(MEDGetIDList(access, kTelaPlaylistFolderID, kTelaListContent, &list), kTelaOk);
    EXPECT_TRUE(Audits(leak));
    // This handle and the running HUBAPI come from the fixture.
    EXPECT_TRUE(Audits("a handle from TELAOpenFS was not closed"));
    EXPECT_TRUE(Audits("HUBAPI was not terminated"));

    MEDFreeIdListStructure(&list);
    EXPECT_FALSE(Audits(leak));
}

TEST_F(Books, ShowAListenerLeftRegisteredAndRefuseToTakeOffOneNotRegistered) {
    const std::string left = "a listener on a handle from TELAOpenDM was not unregistered";
    struct : IHUBAPIDeviceNotify {
        void OnDeviceListUpdated() override {}
        void OnDeviceAdded(const wchar_t*, DWORD) override {}
        void OnDeviceRemoved(const wchar_t*, DWORD) override {}
        void OnDeviceUpdated(DWORD, DWORD) override {}
    } listener;
    TelaHandle registered = 0;
    TelaHandle other = 0;
    ASSERT_EQ(TELAOpenDM(&registered), kTelaOk);
    ASSERT_EQ(TELAOpenDM(&other), kTelaOk);
    ASSERT_EQ(TELARegisterDMNotifyIF(registered, kTelaRegister, &listener), kTelaOk);
    EXPECT_TRUE(Audits(left));

    // The listener is registered on another handle; a pair that does not match is refused and the
    // registration stays.
    EXPECT_EQ(TELARegisterDMNotifyIF(other, kTelaUnregister, &listener), kTelaInvalidParameter);
    EXPECT_EQ(phone::TakeComplaints(),
              Lines{"TELARegisterDMNotifyIF: the action or the listener is wrong"});
    EXPECT_EQ(TELARegisterDMNotifyIF(registered, kTelaUnregister, &listener), kTelaOk);
    EXPECT_FALSE(Audits(left));
    TELACloseDM(registered);
    TELACloseDM(other);
}

TEST_F(Books, ComplainOfADoubleFreeButNotOfAStructureNeverFilled) {
    MED_FOLDER root{.size = sizeof root};
    EXPECT_EQ(MEDFreeFolderInfoStructure(&root), kTelaOk);
    ASSERT_EQ(MEDGetFolderInfo2(access, kTelaListContent, &root), kTelaOk);
    EXPECT_EQ(MEDFreeFolderInfoStructure(&root), kTelaOk);
    EXPECT_EQ(phone::TakeComplaints(), Lines{});

    // The structure is not back in its blank state after a free, so a second free is told apart
    // from one of a structure never filled.
    EXPECT_EQ(MEDFreeFolderInfoStructure(&root), kTelaInvalidPointer);
    EXPECT_EQ(
        phone::TakeComplaints(),
        Lines{"MEDFreeFolderInfoStructure: the memory was freed before, or never handed out"});
}

TEST_F(Books, ComplainOfAnOptionWordThatTheComponentNeverPasses) {
    handset.AddFile(L"C:\\a.jpg", {.metadata = phone::Image{}});
    MED_ID_LIST list{.size = sizeof list};
    ASSERT_EQ(MEDGetIDList(access, kTelaPlaylistFolderID + 1, kTelaListContent, &list), kTelaOk);
    ASSERT_EQ(list.count, 1U);
    const auto read = [&](DWORD options, DWORD format) {
        MED_ITEM item{.size = sizeof item};
        EXPECT_EQ(MEDReadItem(operation, list.ids, options, format, &item), kTelaOk);
        // Noted before the free, which takes back the memory that the pointer names.
        const bool hasMetaData = item.kindData;
        EXPECT_EQ(item.kind, ContentKind::Image);
        MEDFreeItemData(access, kTelaItemFormat, &item);
        return hasMetaData;
    };
    EXPECT_FALSE(read(static_cast<DWORD>(ItemReadOptions::Plain), kTelaItemFormat));
    EXPECT_TRUE(read(static_cast<DWORD>(ItemReadOptions::WithMetaData), kTelaItemFormat));
    EXPECT_EQ(phone::TakeComplaints(), Lines{});

    // Both calls still succeed, as read checks; a wrong word only earns a complaint. First the
    // options are wrong, then the format.
    read(2, kTelaItemFormat);
    read(static_cast<DWORD>(ItemReadOptions::Plain), 0);
    MEDFreeIdListStructure(&list);
    EXPECT_EQ(phone::TakeComplaints(), (Lines{"MEDReadItem: an option word is wrong",
                                              "MEDReadItem: an option word is wrong"}));
}

TEST_F(Books, ComplainOfAHandleUsedAfterItWasClosed) {
    const TelaHandle closed = OpenFiles(handset);
    TELACloseFS(closed);
    EXPECT_EQ(TELACancel(closed), kTelaInvalidHandle);
    // Closing a zero handle fails without a complaint. Tests rely on this when they set files to
    // zero before the fixture closes it.
    EXPECT_EQ(TELACloseFS(0), kTelaInvalidHandle);
    EXPECT_EQ(phone::TakeComplaints(), Lines{"TELACancel: the handle is not open"});
}

TEST_F(Books, ComplainOfClosingAndTerminatingUnderARunningCall) {
    phone::Hold hold(phone::Next(Function::TELACancel));
    std::jthread caller(TELACancel, files);
    ASSERT_TRUE(hold.WaitUntilHeld());

    // The held call makes both steps complain. Once let go it finds its handle closed, hence the
    // third complaint.
    TELACloseFS(std::exchange(files, 0));
    VOLAPI_Terminate(0);
    // Started again so that the fixture's own VOLAPI_Terminate has something to end.
    VOLAPI_Initialize(1, nullptr);
    hold.Release();
    caller.join();
    EXPECT_EQ(phone::TakeComplaints(),
              (Lines{"TELACloseFS: TELACancel is still inside the handle",
                     "VOLAPI_Terminate: TELACancel is still inside the family",
                     "TELACancel: the handle is not open"}));
}

TEST_F(Books, WriteOffWhatAReleaseEndsAndOnlyThat) {
    const wchar_t* folder = nullptr;
    ASSERT_EQ(TELAGetCurrentFolder(files, &folder), kTelaOk);
    phone::RequestRelease();
    // With a release requested, ending the family writes off its handles and memory: the open
    // handle earns no complaint, and its later use is explained by the release.
    VOLAPI_Terminate(0);
    VOLAPI_Initialize(1, nullptr);
    EXPECT_EQ(TELACancel(std::exchange(files, 0)), kTelaInvalidHandle);
    EXPECT_EQ(phone::TakeComplaints(),
              Lines{"TELACancel: the handle is of a module that was released"});
    EXPECT_FALSE(Audits("memory from TELAGetCurrentFolder was not freed"));
    EXPECT_EQ(TELAFreeString(folder), kTelaOk);
    EXPECT_STREQ(folder, L"\\\\");

    OpenFiles(handset);
    // With no request pending, the handle left open is reported.
    VOLAPI_Terminate(0);
    VOLAPI_Initialize(1, nullptr);
    EXPECT_EQ(phone::TakeComplaints(),
              Lines{"TELAOpenFS: its handle was open when the family was terminated"});
}

TEST_F(Books, NumberTheHandlesOfAReleasedFamilyAfreshOnlyWhenAsked) {
    const auto firstAfterARelease = [&] {
        phone::RequestRelease();
        VOLAPI_Terminate(0);
        VOLAPI_Initialize(1, nullptr);
        files = OpenFiles(handset);
        return files;
    };
    for (const bool afresh : {false, true}) {
        if (afresh) phone::NumberHandlesAfresh();
        // Each round releases twice. By default the second handle differs from the first; with
        // fresh numbering both get the same value. Handles overwritten in files ended with their
        // release and need no closing.
        const TelaHandle first = firstAfterARelease();
        EXPECT_EQ(firstAfterARelease() == first, afresh);
    }
    EXPECT_EQ(phone::TakeComplaints(), Lines{});
}

// The fixture's audit is the check.
TEST_F(Books, StayBalancedWhenAnswersAreAmendedAndCallsFail) {
    // Argument 3, counted from zero, is the list. Its pointer is wiped after the phone has handed
    // out the memory, which the later free must still settle.
    phone::Amend(phone::Next(Function::MEDGetIDList),
                 [](const phone::Call& call) { call.Argument<MED_ID_LIST*>(3)->ids = nullptr; });
    MED_ID_LIST list{.size = sizeof list};
    ASSERT_EQ(MEDGetIDList(access, kTelaPlaylistFolderID, kTelaListContent, &list), kTelaOk);
    EXPECT_EQ(list.ids, nullptr);

    // MEDChangeLogReadBegin is call 1 and succeeds; the calls from the second on fail. Position
    // keeps its 0, and TELAAllocString, having no result code, answers null.
    phone::Fail(phone::From(2), kTelaConnectionLost);
    TelaHandle log = 0;
    LONGLONG position = 0;
    EXPECT_EQ(MEDChangeLogReadBegin(access, nullptr, 0, 0, &log), kTelaOk);
    EXPECT_EQ(MEDChangeLogReadEnd(log, &position), kTelaConnectionLost);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(MEDFreeIdListStructure(&list), kTelaConnectionLost);
    EXPECT_EQ(TELAAllocString(L"text"), nullptr);
}

}  // namespace
