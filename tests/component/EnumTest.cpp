/*
 * Runs Enum on a simulated phone and checks which files and playlists it lists, with which
 * properties, and how it reports progress, errors and an abort. The flags choose the way: a walk
 * of the phone's memories, a walk of the target folders only, or content access, and several tests
 * repeat their checks for each. Most successful runs go through Listed, which also compares the
 * events with the returned collection. Where a run is to fail, the tests call Enum directly and
 * look at its result or its codes.
 */
#include <algorithm>

#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr std::int32_t kDeviceDisconnected = 58005;

// For comparisons in which the order of the walk is of no account.
Texts Sorted(Texts texts) {
    std::ranges::sort(texts);
    return texts;
}

std::wstring Lowered(std::wstring text) {
    std::ranges::transform(text, text.begin(), towlower);
    return text;
}

class Enum : public EitherPhoneTest {
protected:
    // Another media folder, on another storage than the images, and a folder that is none.
    std::wstring MusicFolder() const {
        return GetParam() == PathKind::Drive ? LR"(E:\Music\)" : LR"(\\Memory card\Music\)";
    }
    std::wstring OtherFolder() const {
        return GetParam() == PathKind::Drive ? LR"(C:\Notes\)" : LR"(\\Notes\)";
    }

    // A file in a media folder, one below it, and one outside every media folder.
    void AddFiles() {
        // A walk of the memories lists all four files, and one of the target folders lists three,
        // without d.txt.
        m_phone.AddFile(ImagesFolder() + L"a.jpg");
        m_phone.AddFile(ImagesFolder() + LR"(Trip\Day 1\b.jpg)");
        m_phone.AddFile(MusicFolder() + L"c.mp3");
        m_phone.AddFile(OtherFolder() + L"d.txt");
    }

    // The files of a completed Enum, each reported once, with the playlists after them.
    Collection Listed(Flags flags) {
        // The log is emptied first, so it describes this run alone when a test reads it
        // afterwards. Comparing the events with the returned items catches a file reported twice,
        // left out or out of order.
        m_events.Clear();
        const Outcome outcome = m_transfer.Enum(flags);
        EXPECT_TRUE(Succeeded(outcome));
        EXPECT_EQ(m_events.Items(kListed), outcome.items.Items());
        return outcome.items;
    }

    void SetAcceptedTypes(const Texts& types) const {
        const host::Unsteered ownCalls;
        m_transfer.Configuration().SetTexts(config::AcceptedTypes, types);
    }
};

INSTANTIATE_TEST_SUITE_P(, Enum, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(Enum, EachFileIsListedOnceWhetherTheWalkReadsAheadOrTheWalksOverlap) {
    AddFiles();
    // The phone may read ahead during a walk or not, and the listing must not depend on it.
    for (const bool walksAhead : {false, true}) {
        SCOPED_TRACE(walksAhead);
        m_phone.Alter([&](phone::Description& phone) { phone.walksAhead = walksAhead; });

        EXPECT_EQ(Sorted(Listed(0).Texts(prop::StoragePath)), Sorted(m_phone.Files()));
        Texts inMediaFolders = m_phone.Files();
        std::erase_if(inMediaFolders, [](const auto& path) { return path.ends_with(L"d.txt"); });
        EXPECT_EQ(Sorted(Listed(kEnumTargetFoldersOnly).Texts(prop::StoragePath)),
                  Sorted(inMediaFolders));
    }
}

TEST_P(Enum, ADeepTreeCostsNoMoreThanAFlatFolder) {
    constexpr int kDepth = 40;
    std::wstring folder = ImagesFolder();
    // Builds one chain of 40 nested folders with a file in each, so that every folder lies within
    // all those above it.
    for (int level = 0; level < kDepth; ++level) {
        folder += L"Sub\\";
        m_phone.AddFile(folder + L"a.jpg");
    }
    // Taken as a difference, because the setup may have made items already. With 40 files the
    // limit is 90 creations; one item for each file and each folder above it would take 820 and
    // fail.
    const std::size_t madeBefore = host::CallCount(host::Method::CreateItem);
    EXPECT_EQ(Listed(0).Count(), kDepth);
    // An item and an event for each file, and a few events for the whole.
    EXPECT_LT(host::CallCount(host::Method::CreateItem) - madeBefore, 2 * kDepth + 10);
}

TEST_P(Enum, OnlyFilesOfAnAcceptedTypeAreListedAndTheWalkAlsoListsEveryPlaylist) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg");
    // The phone gives this type in capitals. The two walks compare it as it stands with image/jpeg
    // and leave the file out, while content access goes by the ending .jpg and lists it.
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {.contentType = L"IMAGE/JPEG"});
    m_phone.AddFile(ImagesFolder() + L"c.bin");
    m_phone.AddPlaylist({.name = L"Road", .tracks = {MusicFolder() + L"x.mp3"}});

    // The titles are those expected while only image/jpeg is accepted. They stand in sorted order,
    // in which the capital R comes before the small letters.
    const struct {
        Flags way;
        Texts titles;
    } cases[] = {
        {0, {L"Road", L"a"}},
        {kEnumTargetFoldersOnly, {L"Road", L"a"}},
        // Content access types a file by its name alone, and also tests a playlist's type.
        {kEnumUseContentAccess, {L"a", L"b"}},
    };
    for (const auto& [way, titles] : cases) {
        SCOPED_TRACE(way);
        SetAcceptedTypes({L"image/jpeg"});
        EXPECT_EQ(Sorted(Listed(way).Texts(prop::Title)), titles);
        // So that content access lists everything again.
        WriteRefreshRecord(m_phone.SerialNumber(), L"0");
        SetAcceptedTypes({L"*"});
        EXPECT_EQ(Sorted(Listed(way).Texts(prop::Title)), (Texts{L"Road", L"a", L"b", L"c"}));
    }
}

TEST_P(Enum, ImagesTracksAndPlaylistsCarryWhatThePhoneKnowsOfThem) {
    const phone::Image image{
        .texts = {{ImageText::Model, L"K7"},
                  {ImageText::DateTime, L"12.5"},
                  {ImageText::ISOSpeedRatings, L"-1"}},
        .words = {{ExifWord::PixelXDimension, 2592}, {ExifWord::ExposureBiasValue, 0xFFFFFFFF}},
        .thumbnail = "tiny"};
    const phone::Audio audio{.texts = {{AudioText::Title, L"Sea"}, {AudioText::Track, L"7"}},
                             .durationMs = 1500};
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {.metadata = image});
    m_phone.AddFile(MusicFolder() + L"song.mp3", {.metadata = audio});
    const std::wstring videos =
        GetParam() == PathKind::Drive ? LR"(C:\Data\Videos\)" : LR"(\\Videos\)";
    m_phone.AddFile(
        videos + L"clip.mp4",
        {.metadata = phone::Video{.frameRate = 30, .durationMs = 754'000, .thumbnail = "frame"}});
    // The playlist spells its track with a capital S, unlike the file, and the reference must keep
    // the playlist's spelling.
    m_phone.AddPlaylist({.name = L"Road", .tracks = {MusicFolder() + L"Song.mp3"}});

    for (const Flags way : {Flags{0}, kEnumTargetFoldersOnly, kEnumUseContentAccess}) {
        SCOPED_TRACE(way);
        const Collection listed = Listed(way);
        const host::Unsteered ownCalls;

        const Item photo = listed.Find(prop::Title, L"a");
        // Stops the test here if the item was not found, since the checks after it would read from
        // nothing.
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo.Text(Metadata(L"Model")), L"K7");
        EXPECT_EQ(photo.TypeOf(Metadata(L"PixelXDimension")), VT_INT);
        EXPECT_EQ(photo.Integer(Metadata(L"PixelXDimension")), 2592);
        // The word is taken as unsigned: 0xFFFFFFFF becomes 4294967295 and not -1. It is read as a
        // real number because it does not fit a signed 32-bit integer.
        EXPECT_EQ(photo.Real(Metadata(L"ExposureBiasValue")), 4294967295.0);
        EXPECT_EQ(photo.Real(Metadata(L"DateTime")), 12.5);
        EXPECT_FALSE(photo.Has(Metadata(L"ISOSpeedRatings")));
        EXPECT_FALSE(photo.Has(Metadata(L"Make")));
        // Only content access hands the thumbnail out with the item.
        EXPECT_EQ(photo.Bytes(prop::ThumbnailData), way == kEnumUseContentAccess ? "tiny" : "");

        const Item track = listed.Find(prop::Title, L"Sea");
        ASSERT_TRUE(track);
        EXPECT_EQ(track.Integer(Metadata(L"Track")), 7);
        // The phone gives milliseconds and the item carries seconds, so 1500 becomes 1.5 and, for
        // the clip below, 754000 becomes 754.
        EXPECT_EQ(track.Real(Metadata(L"Duration")), 1.5);
        // The remote ID is the path in small letters, whatever the case of the folder's name.
        EXPECT_EQ(track.Text(prop::RemoteID), Lowered(MusicFolder() + L"song.mp3"));

        // Only content access knows of a clip's metadata.
        const bool ofClips = way == kEnumUseContentAccess;
        const Item clip = listed.Find(prop::Title, L"clip");
        ASSERT_TRUE(clip);
        // In the two walks the property reads as 0, not as an error.
        EXPECT_EQ(clip.Real(Metadata(L"Framerate")), ofClips ? 30.0 : 0.0);
        EXPECT_EQ(clip.Real(Metadata(L"Duration")), ofClips ? 754.0 : 0.0);
        EXPECT_EQ(clip.Bytes(prop::ThumbnailData), ofClips ? "frame" : "");

        const Item playlist = listed.Find(prop::Title, L"Road");
        ASSERT_TRUE(playlist);
        EXPECT_EQ(playlist.Text(prop::ItemType), L"audio/mpegurl");
        EXPECT_EQ(playlist.CollectionIn(prop::References).Texts(prop::ReferenceStoragePath),
                  Texts{MusicFolder() + L"Song.mp3"});
    }
}

// Each folder that a walk may take counts as one item and one "byte", whatever it holds.
TEST_P(Enum, CountsItsProgressInFolders) {
    AddFiles();
    for (const Flags way : {Flags{0}, kEnumTargetFoldersOnly}) {
        SCOPED_TRACE(way);
        Listed(way);
        const std::vector<Progress> progress = m_events.Progress();
        ASSERT_FALSE(progress.empty());
        // There is one progress event for each folder, so the number of events is also the total
        // that the last one must show, with everything done.
        const auto folders = static_cast<std::int64_t>(progress.size());
        EXPECT_EQ(progress.back(), (Progress{folders, folders, 0, 0, folders, folders}));
        // A walk of the memories takes one folder for each of the phone's two storages.
        if (way == 0) {
            EXPECT_EQ(folders, 2);
        }
    }
}

// Such a storage has no folder of its own, in either way of walking.
TEST_P(Enum, WalksNothingForAStorageWithoutALocation) {
    AddFiles();
    const auto foldersWalked = [&](Flags way) {
        // The listing has to stay the same before and after the new storage; the number of
        // progress events stands for the number of folders walked.
        EXPECT_EQ(Listed(way).Count(), way == 0 ? 4 : 3);
        return m_events.Progress().size();
    };
    const std::size_t memories = foldersWalked(0);
    const std::size_t targets = foldersWalked(kEnumTargetFoldersOnly);

    m_phone.Alter([](phone::Description& phone) {
        // The second text is the location, left empty here, although the storage does have a root
        // path.
        phone.storages.push_back({L"DEV2", L"", LR"(F:\)", 1 << 20});
    });
    // The transfer has to read the storages again, or the new one would not be known and the test
    // would prove nothing.
    ASSERT_TRUE(Succeeded(m_transfer.Refresh()));
    EXPECT_EQ(foldersWalked(0), memories);
    EXPECT_EQ(foldersWalked(kEnumTargetFoldersOnly), targets);
}

TEST_P(Enum, AFolderErrorPassesOverATargetFolderButEndsAWalkOfTheMemories) {
    AddFiles();
    // Each walk delivers its first folder, and then fails.
    phone::Fail(phone::Every(phone::Function::FolderWalked), kTelaFolderNotFound);

    const Collection listed = Listed(kEnumTargetFoldersOnly);
    // What the first folder delivered before its error is kept, and the run still ends as
    // completed.
    EXPECT_FALSE(listed.Texts(prop::Title).empty());
    EXPECT_EQ(m_events.Last().type, EventType::Completed);

    // The same error in a walk of the memories becomes the result of the whole Enum.
    EXPECT_EQ(ApiCodeOf(m_transfer.Enum().errorXml), kTelaFolderNotFound);
    EXPECT_EQ(m_events.Last().type, EventType::Error);
}

TEST_P(Enum, AnErrorWhileAFolderBecomesItemsEndsTheEnum) {
    AddFiles();
    {
        // Only the items of a folder are written this.
        const host::Interception fail(host::Method::SetValue, L"FileMissing",
                                      host::FailWith(E_OUTOFMEMORY));
        // Even this way, which passes over a folder that the phone cannot find, does not pass over
        // a failure of the host.
        EXPECT_EQ(m_transfer.Enum(kEnumTargetFoldersOnly).result, kErrorWithXml);
    }
    EXPECT_EQ(m_events.Last().type, EventType::Error);
}

TEST_P(Enum, APhoneLostInThePlaylistPassEndsTheEnumThoughOtherErrorsThereDoNot) {
    AddFiles();
    // A phone that does not support opening its media store only costs the playlists: all four
    // files are still listed.
    phone::Fail(phone::Next(phone::Function::MEDOpen), kTelaNotSupportedByDevice);
    EXPECT_EQ(Listed(0).Count(), m_phone.Files().size());

    // The loss comes later in the playlist pass, after the opening has worked. The last code of
    // the error then says that the phone is disconnected.
    phone::Fail(phone::Next(phone::Function::MEDGetFolderInfo2), kTelaConnectionLost);
    const Codes codes = CodesOf(m_transfer.Enum());
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kDeviceDisconnected);
}

TEST_P(Enum, APlaylistThatThePhoneWillNotReadHidesNoOther) {
    m_phone.AddPlaylist({.name = L"Gym", .refusesReadWith = kTelaFileDenied});
    m_phone.AddPlaylist({.name = L"Run"});
    m_phone.AddPlaylist({.name = L"Road"});
    // Compared unsorted: the playlists come in the order in which they were added, with the
    // refused one left out.
    EXPECT_EQ(Listed(0).Texts(prop::Title), (Texts{L"Run", L"Road"}));

    // Gym is still refused as before, so the run has to pass over that one and yet end at this
    // one, where the phone is lost.
    m_phone.AddPlaylist({.name = L"Walk", .refusesReadWith = kTelaConnectionLost});
    const Codes codes = CodesOf(m_transfer.Enum());
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kDeviceDisconnected);
}

TEST_P(Enum, AnAbortStopsTheMetadataPass) {
    for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg", L"d.jpg"}) {
        m_phone.AddFile(ImagesFolder() + name, {.metadata = phone::Image{}});
    }
    phone::ResetCounts();
    // The abort arrives while the second of four files is being read. That read is finished and
    // its file still listed, so both counts below are 2 and the last two files are left alone.
    phone::During(phone::Nth(2, phone::Function::TELAGetFileMetadata), [&] { m_transfer.Abort(); });

    EXPECT_EQ(m_transfer.Enum(kEnumTargetFoldersOnly).result, E_ABORT);
    // The result may be back before the closing event is, so the log is read only after this wait.
    ASSERT_TRUE(m_events.WaitForEnd());
    EXPECT_EQ(m_events.Last().type, EventType::Cancelled);
    EXPECT_EQ(phone::CallCount(phone::Function::TELAGetFileMetadata), 2);
    EXPECT_EQ(m_events.Items(kListed).size(), 2);
}

}  // namespace
