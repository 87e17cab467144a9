#include "tests/connectivity/ContentAccessTest.h"
#include "utility/XGUID.h"
#include "utility/XText.h"

namespace {

class Playlists : public ContentAccessTest {
protected:
    static CXCAPlaylist PlaylistNamed(const std::wstring& name, const Names& tracks = {L"new"}) {
        CXCAPlaylist playlist;
        playlist.name = name;
        playlist.itemName = L"proposed";
        for (const std::wstring& track : tracks) playlist.entries.emplace_back().path = track;
        return playlist;
    }

    void Replace(const std::wstring& name, std::wstring idText = {}) {
        CXCAPlaylist playlist = PlaylistNamed(name);
        Access().WritePlaylist(playlist, idText, true);
    }

    std::vector<CXCAItemID> IDs(size_t limit = SIZE_MAX) {
        std::vector<CXCAItemID> ids;
        Access().ForEachPlaylistID([&](const CXCAItemID& id) { ids.push_back(id); },
                                   [&] { return ids.size() < limit; });
        return ids;
    }

    // "name|track|track" for each playlist on the phone, oldest first.
    Names Stored() const {
        Names lines;
        for (const phone::Playlist& playlist : m_phone.Playlists()) {
            std::wstring& line = lines.emplace_back(playlist.name);
            for (const std::wstring& track : playlist.tracks) line += L"|" + track;
        }
        return lines;
    }
};

TEST_F(Playlists, AreWrittenReadReplacedAndDeleted) {
    m_phone.AddFile(L"E:\\Music\\a.mp3");
    CXCAPlaylist road = PlaylistNamed(L"Road", {L"E:\\Music\\b.mp3", L"E:\\Music\\a.mp3"});
    road.mimeType = L"text/plain";
    std::wstring idText;

    Access().WritePlaylist(road, idText, false);
    ASSERT_EQ(Stored(), Names{L"Road|E:\\Music\\b.mp3|E:\\Music\\a.mp3"});
    EXPECT_EQ(idText, CXGUID::GUIDToString(m_phone.Playlists()[0].id));
    EXPECT_EQ(road.itemName, L"E:\\Playlists\\Road.vir");

    ASSERT_EQ(IDs().size(), 1U);
    const CXCAPlaylist read = Access().ReadPlaylist(IDs()[0]);
    EXPECT_EQ(read.name, L"Road");
    EXPECT_EQ(read.mimeType, L"audio/mpegurl");
    EXPECT_EQ(read.itemName, road.itemName);
    ASSERT_EQ(read.entries.size(), 2U);
    EXPECT_EQ(read.entries[1].path, L"E:\\Music\\a.mp3");

    Replace(L"Road");
    ASSERT_EQ(Stored(), Names{L"Road|new"});

    Access().DeletePlaylist(IDs()[0]);
    EXPECT_EQ(Stored(), Names{});
}

TEST_F(Playlists, AreVisitedUntilTheCallerHasEnough) {
    for (const wchar_t* name : {L"A", L"B", L"C"}) m_phone.AddPlaylist({.name = name});

    EXPECT_EQ(IDs(0).size(), 0U);
    EXPECT_EQ(phone::CallCount(Function::MEDGetIDList), 0U);
    EXPECT_EQ(IDs(2).size(), 2U);
}

// The phone's refusal to read one playlist says nothing of the others; the loss of the phone, a
// release or a cancel says it of all of them.
TEST_F(Playlists, OneThatThePhoneWillNotReadCostsItselfOnly) {
    const auto resultOf = [](const std::function<void()>& action) {
        try {
            action();
            return kTelaOk;
        } catch (const CXException& error) {
            return TelaResultOf(error);
        }
    };
    const std::pair<TelaResult, bool> cases[] = {
        {kTelaFileDenied, true},      {kTelaFileNotFound, true},      {kTelaPcFileDenied, true},
        {kTelaConnectionLost, false}, {kTelaConnectionFailed, false}, {kTelaCancelled, false},
        {kTelaNotInitialized, false}, {kTelaFolderDenied, false},
    };
    for (const auto& [refusal, othersAreRead] : cases) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << refusal);
        for (const phone::Playlist& playlist : m_phone.Playlists()) {
            m_phone.RemovePlaylist(playlist.id);
        }
        m_phone.AddPlaylist({.name = L"Gym", .refusesReadWith = refusal});
        m_phone.AddPlaylist({.name = L"Run"});
        m_phone.AddPlaylist({.name = L"Road"});
        const TelaResult passEndsWith = othersAreRead ? kTelaOk : refusal;

        Names read;
        const auto readAll = [&] {
            Access().ForEachPlaylist(
                [&](const CXCAItemID&, const CXCAPlaylist& playlist) {
                    read.push_back(playlist.name);
                },
                [] { return true; });
        };
        EXPECT_EQ(resultOf(readAll), passEndsWith);
        EXPECT_EQ(read, (othersAreRead ? Names{L"Run", L"Road"} : Names{}));

        EXPECT_EQ(resultOf([&] { Replace(L"Road"); }), passEndsWith);
        EXPECT_EQ(Stored(), (othersAreRead ? Names{L"Gym", L"Run", L"Road|new"}
                                           : Names{L"Gym", L"Run", L"Road"}));
    }
}

TEST_F(Playlists, ReplaceOnlyTheFirstOfTheSameNameOrIDAndOnlyWhenAsked) {
    m_phone.AddPlaylist({.name = L"Road", .tracks = {L"1"}});
    m_phone.AddPlaylist({.name = L"Road", .tracks = {L"2"}});
    const GUID gym = m_phone.AddPlaylist({.name = L"Gym"}).id;

    Replace(L"ROAD");
    EXPECT_EQ(Stored(), (Names{L"Road|2", L"Gym", L"ROAD|new"}));

    Replace(L"Run", ToLower(CXGUID::GUIDToString(gym)));
    EXPECT_EQ(Stored(), (Names{L"Road|2", L"ROAD|new", L"Run|new"}));

    CXCAPlaylist empty = PlaylistNamed(L"Run", {});
    std::wstring idText;
    Access().WritePlaylist(empty, idText, false);
    EXPECT_EQ(Stored(), (Names{L"Road|2", L"ROAD|new", L"Run|new", L"Run"}));
}

TEST_F(Playlists, SurviveAReplacementThatFails) {
    m_phone.AddPlaylist({.name = L"Road", .tracks = {L"1", L"2"}});
    const std::vector<phone::Calls> cases[] = {
        {phone::Next(Function::MEDReadItem)},
        {phone::Next(Function::MEDWriteItem)},
        {phone::Nth(2, Function::MEDCommitOperations)},
        // The old one never went, and must not be doubled.
        {phone::Next(Function::MEDDeleteItem), phone::Next(Function::MEDWriteItem)},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(phone::NameOf(*failing[0].function));
        for (const phone::Calls& calls : failing) phone::Fail(calls, kTelaDeviceMemoryFull);

        EXPECT_EQ(TelaResultOf(ErrorOf([&] { Replace(L"Road"); })), kTelaDeviceMemoryFull);
        EXPECT_EQ(Stored(), Names{L"Road|1|2"});
    }
}

TEST_F(Playlists, RaiseTheFirstErrorWhenTheOldOneCannotBeWrittenBack) {
    m_phone.AddPlaylist({.name = L"Road"});
    phone::Fail(phone::Next(Function::MEDWriteItem), kTelaDeviceMemoryFull);
    phone::Fail(phone::Nth(2, Function::MEDWriteItem), kTelaConnectionLost);

    EXPECT_EQ(TelaResultOf(ErrorOf([&] { Replace(L"Road"); })), kTelaDeviceMemoryFull);
}

TEST_F(Playlists, AreWrittenBesideAnOldOneThatWillNotGo) {
    m_phone.AddPlaylist({.name = L"Road"});
    phone::Fail(phone::Every(Function::MEDDeleteItem), kTelaFileDenied);

    EXPECT_EQ(TelaResultOf(ErrorOf([&] { Access().DeletePlaylist(IDs()[0]); })), kTelaFileDenied);
    Replace(L"Road");

    EXPECT_EQ(Stored(), (Names{L"Road", L"Road|new"}));
    // Those of the two failed deletes; the write's was completed by its commit.
    EXPECT_EQ(phone::CallCount(Function::MEDEndOperation), 2U);
}

TEST_F(Playlists, ChangeThroughTheStandingOperationWhenThePhoneGrantsNoOther) {
    m_phone.AddPlaylist({.name = L"Road"});
    Access();
    phone::Fail(phone::Every(Function::MEDBeginOperation), kTelaUnknownError);

    Replace(L"Road");

    EXPECT_EQ(Stored(), Names{L"Road|new"});
    EXPECT_EQ(Access().ReadPlaylist(IDs().at(0)).name, L"Road");
}

TEST_F(Playlists, CountAsWrittenWithoutAnIDOrAReadBack) {
    CXCAPlaylist playlist = PlaylistNamed(L"Road");
    std::wstring idText;

    phone::Fail(phone::Next(Function::MEDReadItem), kTelaTimeout);
    Access().WritePlaylist(playlist, idText, false);
    EXPECT_EQ(idText, CXGUID::GUIDToString(m_phone.Playlists().at(0).id));

    phone::ResetCounts();
    phone::Amend(phone::Next(Function::MEDCommitOperations),
                 [](const phone::Call& call) { call.Argument<MED_ID_LIST*>(1)->count = 0; });
    Access().WritePlaylist(playlist, idText, false);
    EXPECT_EQ(idText, L"");
    EXPECT_EQ(phone::CallCount(Function::MEDReadItem), 0U);

    EXPECT_EQ(playlist.itemName, L"proposed");
    EXPECT_EQ(Stored(), (Names{L"Road|new", L"Road|new"}));
}

}  // namespace
