#include <algorithm>

#include "tests/connectivity/ContentAccessTest.h"
#include "tests/support/RegistryTree.h"
#include "utility/XGUID.h"

namespace {

constexpr wchar_t kPhoto[] = L"C:\\Data\\Images\\a.jpg";
constexpr wchar_t kOtherPhoto[] = L"C:\\Data\\Images\\b.jpg";
constexpr wchar_t kTrack[] = L"E:\\Music\\c.mp3";
constexpr TelaResult kPositiveResult = 1;

// Item IDs with their change codes.
using Changes = std::vector<std::pair<std::wstring, DWORD>>;

class Refresh : public ContentAccessTest {
protected:
    Refresh() {
        m_phone.AddFile(kPhoto, {.bytes = "photo", .metadata = phone::Image{.thumbnail = "small"}});
        m_phone.AddFile(kOtherPhoto);
        m_phone.AddFile(kTrack, {.metadata = phone::Audio{.durationMs = 1234}});
    }

    // Forgets the cancels before, as a reader does, and reads on from the last position. Gives the
    // names of the records, sorted.
    Names Read() {
        Access().ForgetCancel();
        m_whole = Access().GetMetaData(m_records, m_position);
        Names names;
        for (const CXCAFileInfo& record : m_records) names.push_back(record.name);
        std::ranges::sort(names);
        return names;
    }

    TelaResult FailureOfRead() {
        return TelaResultOf(ErrorOf([&] { Read(); }));
    }

    // Leaves two changes in the log behind the position.
    void ChangeBothPhotos() {
        m_position = m_phone.LogPosition();
        m_phone.AddFile(kPhoto);
        m_phone.AddFile(kOtherPhoto);
    }

    const Names m_photos{L"a.jpg", L"b.jpg"};
    const Names m_everything{L"a.jpg", L"b.jpg", L"c.mp3"};
    CXCAFileInfoList m_records;
    std::int64_t m_position = 0;
    bool m_whole = false;  // false when a cancel cut the last read short
};

TEST_F(Refresh, ReadsEverythingAndThenOnlyTheChanges) {
    ASSERT_EQ(Read(), m_everything);
    EXPECT_EQ(m_position, m_phone.LogPosition());
    const CXCAFileInfo& photo = m_records[0];
    EXPECT_EQ(photo.name, L"a.jpg");
    EXPECT_TRUE(photo.folder.path.starts_with(L"C:\\Data\\Images"));
    EXPECT_EQ(photo.size, 5U);
    EXPECT_NEAR(photo.date, 40505.5, 1e-6);
    EXPECT_EQ(photo.changeType, 0U);
    EXPECT_EQ(CXBufReader(photo.imageMetaData().thumbnail).Bytes(), "small");
    EXPECT_EQ(m_records[2].audioMetaData().durationMs, 1234U);

    const auto idOf = [&](const wchar_t* path) {
        return CXGUID::GUIDToString(m_phone.ChangeOf(path).item);
    };
    m_phone.AddFile(L"E:\\Music\\d.mp3");
    m_phone.AddFile(kPhoto);
    m_phone.AddFile(kTrack);
    Changes expected{{idOf(L"E:\\Music\\d.mp3"), phone::kAdded},
                     {idOf(kPhoto), phone::kChanged},
                     {idOf(kTrack), phone::kRemoved}};
    std::ranges::sort(expected);  // as texts, GUIDs sort field by field
    m_phone.RemoveFile(kTrack);
    phone::ResetCounts();

    EXPECT_EQ(Read(), (Names{L"", L"a.jpg", L"d.mp3"}));
    Changes changes;
    for (const auto& record : m_records)
        changes.emplace_back(record.itemID.Text(), record.changeType);
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(phone::CallCount(Function::MEDReadItem), 2U);

    EXPECT_EQ(Read(), Names{});
    EXPECT_EQ(m_position, m_phone.LogPosition());
}

TEST_F(Refresh, LeavesKeepingThePositionToItsCaller) {
    const std::wstring records = LR"(Software\Quorvane\KorvidPlatform\Refresh_Time)";
    RegDeleteTreeW(HKEY_CURRENT_USER, records.c_str());

    ASSERT_EQ(Read(), m_everything);
    ChangeBothPhotos();
    ASSERT_EQ(Read(), m_photos);
    EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, records), RegistryTree{});
}

TEST_F(Refresh, PassesOverEntriesThatAreNoChangeOfAKnownItem) {
    m_position = m_phone.LogPosition();
    const auto [item, folder, code, kind] = m_phone.ChangeOf(kPhoto);
    const GUID unknown{.Data1 = 0xBADC0DE};
    for (const phone::Change& change : {phone::Change{item, folder, 0},
                                        {item, folder, 5},
                                        {item, folder, phone::kChanged, 2},
                                        {GUID{}, folder, phone::kRemoved},
                                        {item, GUID{}},
                                        {item, unknown},
                                        {unknown, folder}}) {
        m_phone.PlantChange(change);
        EXPECT_EQ(Read(), Names{});
        EXPECT_EQ(m_position, m_phone.LogPosition());
    }
    m_phone.PlantChange({item, folder, 4});
    m_phone.PlantChange({item, folder, 5});
    ASSERT_EQ(Read(), Names{L"a.jpg"});
    EXPECT_EQ(m_records[0].changeType, 4U);
}

TEST_F(Refresh, LosesNoChangeToAFailure) {
    const struct {
        phone::Calls calls;
        TelaResult result;
    } cases[] = {
        {phone::Next(Function::MEDChangeLogReadBegin), kTelaConnectionLost},
        {phone::Next(Function::MEDChangeLogReadBegin), kTelaNotInitialized},
        {phone::Nth(2, Function::MEDChangeLogReadNext), kTelaUnknownError},
        {phone::Next(Function::MEDChangeLogReadEnd), kTelaUnknownError},
        {phone::Next(Function::MEDGetFolderInfo2), kTelaUnknownError},
        {phone::Nth(2, Function::MEDReadItem), kTelaConnectionRemoved},
        {phone::Nth(2, Function::MEDReadItem), kTelaNotInitialized},
        {phone::Nth(2, Function::MEDReadItem), kTelaTimeout},
        {phone::Nth(2, Function::MEDReadItem), kTelaPcMemoryFull},
        {phone::Nth(2, Function::MEDReadItem), kTelaUnknownError},
        {phone::Nth(2, Function::MEDReadItem), kTelaCancelled},
        {phone::Nth(2, Function::MEDReadItem), kTelaFolderNotFound},
        {phone::Nth(2, Function::MEDReadItem), kTelaDeviceMemoryFull},
        {phone::Nth(2, Function::MEDReadItem), kTelaFileReserved},
        {phone::Nth(2, Function::MEDReadItem), kTelaPcFileDenied},
    };
    for (const auto& [calls, result] : cases) {
        SCOPED_TRACE(testing::Message()
                     << phone::NameOf(*calls.function) << " 0x" << std::hex << result);
        ChangeBothPhotos();
        const std::int64_t before = m_position;
        phone::Fail(calls, result);

        const CXException error = ErrorOf([&] { Read(); });

        EXPECT_EQ(TelaResultOf(error), result);
        EXPECT_TRUE(
            error.HasAttribute(L"description", L"Failed in GetChangedItemsindevice method"));
        EXPECT_EQ(m_position, before);
        EXPECT_EQ(Read(), m_photos);
    }
}

TEST_F(Refresh, LosesNoChangeToACancel) {
    for (const Function step : {Function::MEDChangeLogReadNext, Function::MEDReadItem}) {
        SCOPED_TRACE(phone::NameOf(step));
        ChangeBothPhotos();
        phone::During(phone::Next(step), [&] { Access().Cancel(); });

        EXPECT_EQ(Read().size(), step == Function::MEDReadItem ? 1U : 0U);
        EXPECT_FALSE(m_whole);
        EXPECT_EQ(Read(), m_photos);
        EXPECT_TRUE(m_whole);
    }
}

// The reader asks whether to read after it has forgotten the cancels before: one that comes in
// between must not be lost.
TEST_F(Refresh, IsCutShortByACancelThatCameBeforeItButAfterTheLastOneWasForgotten) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "changes");
        if (!full) ChangeBothPhotos();
        const std::int64_t before = m_position;
        Access().ForgetCancel();
        Access().Cancel();

        EXPECT_FALSE(Access().GetMetaData(m_records, m_position));
        EXPECT_EQ(m_position, before);
        EXPECT_EQ(Read(), full ? m_everything : m_photos);
        EXPECT_TRUE(m_whole);
    }
}

TEST_F(Refresh, KeepsItsPositionWhenThePhoneEndsTheLogEarly) {
    for (const auto& [step, result] : {std::pair{Function::MEDChangeLogReadNext, kPositiveResult},
                                       {Function::MEDChangeLogReadBegin, kTelaNoChanges}}) {
        ChangeBothPhotos();
        phone::Fail(phone::Next(step), result);

        EXPECT_EQ(Read(), Names{});
        EXPECT_EQ(Read(), m_photos);
    }
}

TEST_F(Refresh, DropsAChangedItemThatThePhoneRefuses) {
    ChangeBothPhotos();
    phone::Fail(phone::Next(Function::MEDReadItem), kTelaFileDenied);

    EXPECT_EQ(Read().size(), 1U);
    EXPECT_EQ(m_position, m_phone.LogPosition());
}

// An item that went after the list of IDs was taken, or that the phone will never give, costs a
// full read that item only.
TEST_F(Refresh, PassesOverAnItemThatThePhoneRefusesInAFullRead) {
    for (const TelaResult refusal : {kTelaFileNotFound, kTelaFileDenied}) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << refusal);
        m_position = 0;
        phone::Fail(phone::Next(Function::MEDReadItem), refusal);

        EXPECT_EQ(Read(), (Names{L"b.jpg", L"c.mp3"}));
        EXPECT_TRUE(m_whole);
        EXPECT_EQ(m_position, m_phone.LogPosition());
    }
}

// How the phone answers a reading from a position that it gave before its log started again.
struct SAnswer {
    TelaResult result;
    bool withNewEntries = false;
};
class AfterTheLogStartedAgain : public Refresh, public testing::WithParamInterface<SAnswer> {};

INSTANTIATE_TEST_SUITE_P(, AfterTheLogStartedAgain,
                         testing::Values(SAnswer{kTelaNoChanges}, SAnswer{kTelaOk},
                                         SAnswer{kTelaOk, /*withNewEntries=*/true},
                                         SAnswer{kTelaInvalidParameter},
                                         SAnswer{kTelaUnknownError}));

TEST_P(AfterTheLogStartedAgain, TheNextReadIsFullAndFindsWhatWasMadeSince) {
    const auto [answer, withNewEntries] = GetParam();
    ASSERT_EQ(Read(), m_everything);
    // Changes that no log holds once it has started again.
    m_phone.AddFile(L"C:\\Data\\Images\\before.jpg");
    m_phone.RemoveFile(kTrack);
    m_phone.StartChangeLogAgain(answer, withNewEntries);
    m_phone.AddFile(L"C:\\Data\\Images\\new.jpg");

    if (answer != kTelaOk && answer != kTelaNoChanges) {
        EXPECT_EQ(FailureOfRead(), answer);
    } else {
        EXPECT_EQ(Read(), withNewEntries ? Names{L"new.jpg"} : Names{});
    }
    EXPECT_EQ(m_position, 0);

    EXPECT_EQ(Read(), (Names{L"a.jpg", L"b.jpg", L"before.jpg", L"new.jpg"}));
    EXPECT_EQ(m_position, m_phone.LogPosition());
    m_phone.AddFile(kPhoto);
    EXPECT_EQ(Read(), Names{L"a.jpg"});
}

TEST_F(Refresh, SeesAChangeInAFolderThatAppearsAsTheLogIsOpened) {
    m_position = m_phone.LogPosition();
    phone::During(phone::Next(Function::MEDChangeLogReadBegin),
                  [&] { m_phone.AddFile(L"E:\\New\\d.jpg"); });

    EXPECT_EQ(Read(), Names{L"d.jpg"});
}

TEST_F(Refresh, ShowsAChangeMadeDuringAFullReadInTheNext) {
    phone::During(phone::Nth(3, Function::MEDReadItem), [&] { m_phone.AddFile(kPhoto); });

    EXPECT_EQ(Read(), m_everything);
    EXPECT_EQ(Read(), Names{L"a.jpg"});
}

TEST_F(Refresh, ListsAPhoneThatGivesNoPositionButRaisesALostConnection) {
    for (const Function step : {Function::MEDChangeLogReadBegin, Function::MEDChangeLogReadNext,
                                Function::MEDChangeLogReadEnd}) {
        SCOPED_TRACE(phone::NameOf(step));
        phone::Fail(phone::Next(step), kTelaNotSupportedByDevice);
        EXPECT_EQ(Read(), m_everything);
        ASSERT_EQ(m_position, 0);

        phone::Fail(phone::Next(step), kTelaConnectionLost);
        EXPECT_EQ(FailureOfRead(), kTelaConnectionLost);
        ASSERT_EQ(m_position, 0);
    }
}

TEST_F(Refresh, GivesNoPositionForAFullReadThatFailsOrIsCancelled) {
    for (const auto& [step, result] : {std::pair{Function::MEDGetFolderInfo2, kTelaFileDenied},
                                       {Function::MEDGetIDList, kTelaFileDenied},
                                       {Function::MEDReadItem, kTelaFileReserved},
                                       {Function::MEDReadItem, kTelaConnectionLost}}) {
        SCOPED_TRACE(phone::NameOf(step));
        phone::Fail(phone::Next(step), result);
        EXPECT_EQ(FailureOfRead(), result);
        ASSERT_EQ(m_position, 0);
    }

    phone::During(phone::Next(Function::MEDReadItem), [&] { Access().Cancel(); });
    EXPECT_EQ(Read(), Names{L"a.jpg"});
    EXPECT_FALSE(m_whole);
    EXPECT_EQ(m_position, 0);
}

}  // namespace
