#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/connectivity/UndatedTimes.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

class Send : public EitherPhoneTest {
protected:
    // The music folder as a caller may name it, without a closing backslash.
    std::wstring MusicFolder() const {
        return GetParam() == PathKind::Drive ? LR"(E:\Music)" : LR"(\\Music)";
    }

    Item Track(const std::wstring& name, const std::wstring& artist) const {
        const host::Unsteered ownCalls;
        return PcFile(name, "la " + std::to_string(name.size()), L"audio/mpeg")
            .SetText(prop::Artist, artist)
            .SetText(prop::Album, L"Live");
    }

    Outcome SendOf(const std::vector<Item>& items, Flags flags = 0) {
        m_events.Clear();
        return m_transfer.Send(CollectionOf(items), flags);
    }

    static std::wstring TextOf(const Item& item, Property property) {
        const host::Unsteered ownCalls;
        return item.Text(property);
    }

    std::int64_t FreeMemory() const {
        const host::Unsteered ownCalls;
        std::int64_t free = 0;
        for (const Item& storage : m_transfer.Storages().Items()) {
            free += storage.Integer(config::FreeMemory);
        }
        return free;
    }

    // Two PC files of one name, which the phone does not tell apart by its case. With an artist,
    // both are of the album "Live".
    std::vector<Item> Namesakes(const std::wstring& type, const std::wstring& artist = L"") const {
        std::vector<Item> namesakes{PcFile(LR"(a\01.mp3)", "first", type),
                                    PcFile(LR"(b\01.MP3)", "second!", type)};
        if (artist.empty()) return namesakes;
        const host::Unsteered ownCalls;
        for (const Item& track : namesakes) {
            track.SetText(prop::Artist, artist).SetText(prop::Album, L"Live");
        }
        return namesakes;
    }
};

INSTANTIATE_TEST_SUITE_P(, Send, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(Send, ATrackGoesIntoAFolderOfItsArtistAndAlbumWhereThePhoneAllowsOne) {
    const Item first = Track(L"one.mp3", L"Ann");
    first.SetText(prop::StorageFolderPath, MusicFolder());
    EXPECT_TRUE(Succeeded(SendOf({first}, kSendToMusicFolder)));
    EXPECT_EQ(TextOf(first, prop::StoragePath), MusicFolder() + LR"(\Ann\Live\one.mp3)");
    EXPECT_EQ(m_phone.BytesOf(TextOf(first, prop::StoragePath)), "la 7");

    m_phone.RefuseNewFolders(MusicFolder());
    const Item second = Track(L"two.mp3", L"Bo");
    second.SetText(prop::StorageFolderPath, MusicFolder());
    EXPECT_TRUE(Succeeded(SendOf({second}, kSendToMusicFolder)));
    EXPECT_EQ(TextOf(second, prop::StoragePath), MusicFolder() + LR"(\two.mp3)");
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
}

TEST_P(Send, AFileThatCannotGoAnywhereIsSkippedAndCounted) {
    const Item relation = PcFile(L"a.jpg", "a");
    {
        const host::Unsteered ownCalls;
        relation.SetText(Metadata(L"FromGUID"), L"{0}");
    }
    const std::vector<Item> items{PcFile(L"notes.txt", "n", L"text/plain"), PcFileItem(L""),
                                  relation};
    EXPECT_TRUE(Succeeded(SendOf(items)));
    EXPECT_EQ(
        m_events.ReportsAndProgress(),
        (Triples{kSendSkipped, Progressed(Method::Send), kSendSkipped, Progressed(Method::Send),
                 Progressed(Method::Send), Completed(Method::Send)}));
    EXPECT_EQ(m_phone.Files(), Texts());
}

TEST_P(Send, OnlyNewerLeavesAFileThatThePhoneHasAlready) {
    const Item photo = PcFile(L"a.jpg", "a");
    EXPECT_TRUE(Succeeded(SendOf({photo})));
    const Texts freeMemory = m_transfer.Storages().Texts(config::FreeMemory);

    const Item again = PcFileItem(TextOf(photo, prop::URI));
    EXPECT_TRUE(Succeeded(SendOf({again}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSendSkipped, Completed(Method::Send)}));
    EXPECT_EQ(TextOf(again, prop::StoragePath), TextOf(photo, prop::StoragePath));
    EXPECT_EQ(m_transfer.Storages().Texts(config::FreeMemory), freeMemory);
}

// Some phones keep the part of a failed copy, which the next only-newer Send would take for newer
// than the PC file. What was there before the copy stays.
TEST_P(Send, OnlyNewerLeavesNoPartOfAFailedCopyWhereThePhoneHadNoFile) {
    m_phone.Alter([](phone::Description& d) {
        d.blockSize = 2;
        d.keepsPartOfFailedCopy = true;
    });
    const Item photo = PcFile(L"a.jpg", "abcdef");
    phone::Fail(phone::AfterBlock(1), kTelaFileDenied);
    EXPECT_TRUE(Succeeded(SendOf({photo}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, Completed(Method::Send)}));
    EXPECT_EQ(m_phone.Files(), Texts());

    const Item again = PcFileItem(TextOf(photo, prop::URI));
    EXPECT_TRUE(Succeeded(SendOf({again}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
    const std::wstring path = TextOf(again, prop::StoragePath);
    EXPECT_EQ(m_phone.BytesOf(path), "abcdef");

    // Only-newer replaces a file without a date, and must leave it when the copy fails.
    m_phone.Alter([](phone::Description& d) { d.keepsPartOfFailedCopy = false; });
    m_phone.AddFile(path, {.bytes = "old", .modified = kTimesWithoutDate[0]});
    phone::Fail(phone::AfterBlock(1), kTelaFileDenied);
    EXPECT_TRUE(Succeeded(SendOf({PcFileItem(TextOf(photo, prop::URI))}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, Completed(Method::Send)}));
    EXPECT_EQ(m_phone.BytesOf(path), "old");
}

// As without only-newer, the copy fails such a file, and only that one. The phone's own file of
// that name is no part of the failed copy, and stays.
TEST_P(Send, OnlyNewerFailsAFileThatCannotBeReadAndGoesOn) {
    const std::wstring folder = m_pc / L"folder.jpg";
    std::vector<Item> items{PcFileItem(m_pc / L"missing.jpg"), PcFileItem(folder),
                            PcFile(L"a.jpg", "a")};
    constexpr char kOnPhone[] = "on the phone";
    const Texts phoneFiles{ImagesFolder() + L"missing.jpg", ImagesFolder() + L"folder.jpg"};
    for (size_t unread = 0; unread < phoneFiles.size(); ++unread) {
        m_phone.AddFile(phoneFiles[unread], {kOnPhone});
        const host::Unsteered ownCalls;
        items[unread].SetText(prop::StorageFolderPath, ImagesFolder());
    }
    // After its item, whose size it would not give.
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(Succeeded(SendOf(items, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(),
              (Triples{kSendFailed, kSendFailed, kSent, Completed(Method::Send)}));
    ASSERT_FALSE(m_events.Progress().empty());
    EXPECT_EQ(m_events.Progress().back().doneItemCount, 3);
    EXPECT_EQ(m_phone.Files().size(), 3);
    for (const std::wstring& path : phoneFiles) {
        EXPECT_EQ(m_phone.BytesOf(path), std::string(kOnPhone)) << path;
    }
}

TEST_P(Send, AFileFailsWhereThisSendHasPutAnotherOfItsNameAndTheRestGoOn) {
    const struct {
        const char* name;
        std::wstring type;
        Flags flags;
        const wchar_t* other;
        // Where the first one ends up.
        const wchar_t* folder;
        // With an artist, and the phone refusing new folders, the tracks go into the plain folder.
        const wchar_t* artist = L"";
    } cases[] = {
        {"target folder", L"audio/mpeg", 0, L"one.jpg", L""},
        {"music folder", L"audio/mpeg", kSendToMusicFolder, L"two.jpg",
         LR"(\Unknown Artist\Unknown Album)"},
        {"only newer", L"image/jpeg", kSendOnlyNewer, L"three.jpg", L""},
        // Last, for the phone refuses new folders from then on.
        {"music folder refused", L"audio/mpeg", kSendToMusicFolder, L"four.jpg", L"Music", L"Ann"},
    };
    for (const auto& [name, type, flags, otherName, folder, artist] : cases) {
        SCOPED_TRACE(name);
        if (*artist) m_phone.RefuseNewFolders(L"");
        const std::vector<Item> namesakes = Namesakes(type, artist);
        const Item other = PcFile(otherName, "o");
        const std::int64_t freeAtFirst = FreeMemory();

        EXPECT_TRUE(Succeeded(SendOf({namesakes[0], namesakes[1], other}, flags)));
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kSent, kSendFailed, kSent, Completed(Method::Send)}));
        ASSERT_FALSE(m_events.Progress().empty());
        EXPECT_EQ(m_events.Progress().back().doneItemCount, 3);
        const std::wstring path = TextOf(namesakes[0], prop::StoragePath);
        EXPECT_EQ(m_phone.BytesOf(path), "first") << path;
        EXPECT_TRUE(TextOf(namesakes[1], prop::StoragePath).empty());
        EXPECT_EQ(FreeMemory(), freeAtFirst - 5 - 1);
        EXPECT_TRUE(path.ends_with(folder + std::wstring(L"\\01.mp3"))) << path;
    }
}

// The API takes each pair for one folder.
TEST_P(Send, AFileFailsWhereThisSendHasPutAnotherOfItsNameInTheSameFolderOtherwiseSpelt) {
    using Spellings = std::vector<std::pair<std::wstring, std::wstring>>;
    const Spellings spellings = GetParam() == PathKind::Drive
                                    ? Spellings{{LR"(E:\Media)", LR"(\\E:\Media)"},
                                                {LR"(E:\Media)", LR"(e:\\Media)"},
                                                {LR"(\\E:\Media)", LR"(E:\Media\\)"}}
                                    : Spellings{{L"Music", LR"(\Music)"},
                                                {L"Music", LR"(\\\Music)"},
                                                {LR"(\Music)", LR"(\\Music\\)"}};
    for (const auto& [first, second] : spellings) {
        SCOPED_TRACE(testing::Message() << first << L" " << second);
        const std::vector<Item> namesakes = Namesakes(L"image/jpeg");
        const std::int64_t freeAtFirst = FreeMemory();
        {
            const host::Unsteered ownCalls;
            namesakes[0].SetText(prop::StorageFolderPath, first);
            namesakes[1].SetText(prop::StorageFolderPath, second);
        }
        EXPECT_TRUE(Succeeded(SendOf({namesakes[0], namesakes[1], PcFile(L"other.jpg", "o")})));
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kSent, kSendFailed, kSent, Completed(Method::Send)}));
        EXPECT_EQ(m_phone.BytesOf(TextOf(namesakes[0], prop::StoragePath)), "first");
        EXPECT_EQ(FreeMemory(), freeAtFirst - 5 - 1);
    }
}

// However its path is written, and its copy over its own takes no more room.
TEST_P(Send, OnePcFileMayBeSentTwice) {
    const std::wstring file = m_pc.Write(LR"(Long folder name\01.jpg)", "first");
    std::wstring shortForm(MAX_PATH, L'\0');
    shortForm.resize(GetShortPathNameW(file.c_str(), shortForm.data(), shortForm.size()));
    ASSERT_NE(shortForm, file);
    for (const std::wstring& spelling :
         {file, m_pc / LR"(Long folder name\.\01.jpg)",
          m_pc / LR"(Long folder name\..\Long folder name\01.jpg)",
          m_pc / LR"(Long folder name\\01.jpg)", shortForm, LR"(\\?\)" + file, LR"(\\.\)" + file}) {
        SCOPED_TRACE(spelling);
        const std::int64_t freeAtFirst = FreeMemory();
        const Item once = PcFileItem(file);
        const Item again = PcFileItem(spelling);
        EXPECT_TRUE(Succeeded(SendOf({once, again, PcFile(L"other.jpg", "o")})));
        EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSent, kSent, Completed(Method::Send)}));
        EXPECT_EQ(TextOf(again, prop::StoragePath), TextOf(once, prop::StoragePath));
        EXPECT_EQ(FreeMemory(), freeAtFirst - 5 - 1);
    }
}

// What was on the phone before this Send is replaced, and a file may be sent twice.
TEST_P(Send, AFileReplacesOneOfItsNameFromAnEarlierSendOrFromItself) {
    const std::vector<Item> namesakes = Namesakes(L"audio/mpeg");
    EXPECT_TRUE(Succeeded(SendOf({namesakes[0], namesakes[0]})));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSent, Completed(Method::Send)}));

    EXPECT_TRUE(Succeeded(SendOf({namesakes[1]})));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
    EXPECT_EQ(m_phone.Files().size(), 1);
    EXPECT_EQ(m_phone.BytesOf(TextOf(namesakes[0], prop::StoragePath)), "second!");
}

// The references carry no tags, so the refused track's own would put it elsewhere.
TEST_P(Send, APlaylistLeavesOutATrackWhosePlaceThisSendGaveToAnother) {
    for (const std::wstring artist : {L"", L"Ann"}) {
        SCOPED_TRACE(artist);
        for (const phone::Playlist& earlier : m_phone.Playlists()) {
            m_phone.RemovePlaylist(earlier.id);
        }
        const std::vector<Item> namesakes = Namesakes(L"audio/mpeg", artist);
        const Item playlist =
            PlaylistItem(L"Road", {PcFileItem(TextOf(namesakes[0], prop::URI), L"audio/mpeg"),
                                   PcFileItem(TextOf(namesakes[1], prop::URI), L"audio/mpeg")});
        EXPECT_TRUE(Succeeded(SendOf({playlist, namesakes[0], namesakes[1]}, kSendToMusicFolder)));
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kSent, kSendFailed, kSent, Completed(Method::Send)}));

        ASSERT_EQ(m_phone.Playlists().size(), 1);
        EXPECT_EQ(m_phone.Playlists()[0].tracks, Texts{TextOf(namesakes[0], prop::StoragePath)});
        const host::Unsteered ownCalls;
        const Collection references = playlist.CollectionIn(prop::References);
        EXPECT_EQ(references[0].Text(prop::ReferenceStoragePath),
                  namesakes[0].Text(prop::StoragePath));
        EXPECT_FALSE(references[1].Has(prop::ReferenceStoragePath));
    }
}

TEST_P(Send, APlaylistNamesEachTrackWhereThisSendPutIt) {
    m_phone.RefuseNewFolders(MusicFolder());
    const Item track = Track(L"one.mp3", L"Ann");
    {
        const host::Unsteered ownCalls;
        track.SetText(prop::StorageFolderPath, MusicFolder());
    }
    const Item elsewhere = Track(L"two.mp3", L"Bo");
    const Item playlist =
        PlaylistItem(L"Road", {PcFileItem(TextOf(track, prop::URI), L"audio/mpeg"),
                               PcFileItem(TextOf(elsewhere, prop::URI), L"audio/mpeg")});
    EXPECT_TRUE(Succeeded(SendOf({playlist, track}, kSendToMusicFolder)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSent, Completed(Method::Send)}));

    ASSERT_EQ(m_phone.Playlists().size(), 1);
    const Texts tracks = m_phone.Playlists()[0].tracks;
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0], MusicFolder() + LR"(\one.mp3)");
    EXPECT_EQ(m_phone.BytesOf(tracks[0]), "la 7");
    // Where a Send would put it. The reference tells neither artist nor album.
    EXPECT_TRUE(tracks[1].ends_with(LR"(\Unknown Artist\Unknown Album\two.mp3)")) << tracks[1];
}

TEST_P(Send, APlaylistReplacesAnEarlierOneOnlyWhenOnlyNewerIsAsked) {
    // Gives where the phone says it put the playlist.
    const auto sendRoad = [&](Flags flags) {
        const Item playlist = PlaylistItem(L"Road", {ReferenceItem(MusicFolder() + L"\\a.mp3")});
        EXPECT_TRUE(Succeeded(SendOf({playlist}, flags)));
        EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
        EXPECT_FALSE(TextOf(playlist, prop::DeviceItemID).empty());
        return TextOf(playlist, prop::StoragePath);
    };
    const std::wstring path = sendRoad(0);
    EXPECT_EQ(path, m_phone.Playlists().at(0).path);
    sendRoad(kSendOnlyNewer);
    ASSERT_EQ(m_phone.Playlists().size(), 1);
    EXPECT_EQ(m_phone.Playlists()[0].tracks, Texts{MusicFolder() + L"\\a.mp3"});
    sendRoad(0);
    EXPECT_EQ(m_phone.Playlists().size(), 2);
}

TEST_P(Send, OnlyNewerReplacesAPlaylistBehindOneThatThePhoneWillNotRead) {
    m_phone.AddPlaylist({.name = L"Gym", .refusesReadWith = kTelaFileDenied});
    m_phone.AddPlaylist({.name = L"Road", .tracks = {L"old"}});
    const Item playlist = PlaylistItem(L"Road", {ReferenceItem(MusicFolder() + L"\\a.mp3")});
    EXPECT_TRUE(Succeeded(SendOf({playlist}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, Completed(Method::Send)}));
    ASSERT_EQ(m_phone.Playlists().size(), 2);
    EXPECT_EQ(m_phone.Playlists()[0].name, L"Gym");
    EXPECT_EQ(m_phone.Playlists()[1].tracks, Texts{MusicFolder() + L"\\a.mp3"});
}

// Only-newer would replace the first by the second, as it replaces one from an earlier Send.
TEST_P(Send, APlaylistFailsWhereThisSendHasWrittenAnotherOfItsName) {
    const Item first = PlaylistItem(L"Road", {ReferenceItem(MusicFolder() + L"\\a.mp3")});
    const Item second = PlaylistItem(L"ROAD", {ReferenceItem(MusicFolder() + L"\\b.mp3")});
    EXPECT_TRUE(Succeeded(SendOf({first, second}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSendFailed, Completed(Method::Send)}));
    ASSERT_EQ(m_phone.Playlists().size(), 1);
    EXPECT_EQ(m_phone.Playlists()[0].tracks, Texts{MusicFolder() + L"\\a.mp3"});
    EXPECT_TRUE(TextOf(second, prop::StoragePath).empty());

    // One playlist may be sent twice.
    EXPECT_TRUE(Succeeded(SendOf({first, first}, kSendOnlyNewer)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSent, Completed(Method::Send)}));
    ASSERT_EQ(m_phone.Playlists().size(), 1);
    EXPECT_EQ(TextOf(first, prop::StoragePath), m_phone.Playlists()[0].path);
}

TEST_P(Send, ATrackThatCouldGoNowhereFailsItsPlaylistAndEndsTheSend) {
    const Item playlist = PlaylistItem(L"Road", {PcFileItem(m_pc / L"notes.txt", L"text/plain")});
    const Outcome outcome = SendOf({playlist, PlaylistItem(L"Later", {})});
    EXPECT_EQ(CodesOf(outcome), Codes{1010});
    EXPECT_EQ(AttributesOf(outcome.errorXml, L"HandleSend"),
              std::vector<std::wstring>{L"File type not supported."});
    EXPECT_EQ(m_events.Reports(), (Triples{kSendFailed, EndedInError(Method::Send)}));
    EXPECT_TRUE(m_phone.Playlists().empty());
}

}  // namespace
