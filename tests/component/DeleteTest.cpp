/*
 * Runs Delete on a simulated phone, once for each kind of path, and checks the reports, their
 * order and what is left on the phone. Each test puts playlists or files there, builds items that
 * name them by ID, path or both, and hands the items to DeleteOf, which empties the event log
 * first so that the log holds one call alone. The call as a whole succeeds in each test; a failure
 * shows only in the report of its own item.
 */
#include <algorithm>
#include <limits>

#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr Property kRdsDeviceItemID{L"DeviceItemID", RDS_NS};

// The 39 characters are the 38 of a GUID in braces with its hyphens, and the terminating null. The
// digits come out in capitals, which is why a test can vary the case with Lowered.
std::wstring IdTextOf(const GUID& id) {
    wchar_t text[39];
    StringFromGUID2(id, text, std::size(text));
    return text;
}

std::wstring Lowered(std::wstring text) {
    std::ranges::transform(text, text.begin(), towlower);
    return text;
}

class Delete : public EitherPhoneTest {
protected:
    Outcome DeleteOf(const std::vector<Item>& items) {
        m_events.Clear();
        return m_transfer.Delete(CollectionOf(items));
    }

    Texts PlaylistNames() const {
        Texts names;
        for (const phone::Playlist& playlist : m_phone.Playlists()) names.push_back(playlist.name);
        return names;
    }
};

INSTANTIATE_TEST_SUITE_P(, Delete, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(Delete, APlaylistIsFoundByItsIdOrElseByItsPath) {
    const phone::Playlist byId = m_phone.AddPlaylist({.name = L"A"});
    const phone::Playlist byPath = m_phone.AddPlaylist({.name = L"B"});
    m_phone.AddPlaylist({.name = L"C"});

    // This item has B's path but will get A's ID, so deleting A shows that the ID goes before the
    // path. The type in capitals must still mark it as a playlist.
    const Item first = PhoneFileItem(byPath.path, L"AUDIO/MPEGURL");
    const Item second = PhoneFileItem(L"", L"");
    {
        const host::Unsteered ownCalls;
        first.SetText(kRdsDeviceItemID, Lowered(IdTextOf(byId.id)));
        std::wstring path = byPath.path;
        std::ranges::transform(path, path.begin(), towupper);
        // Here A's ID stands under prop::DeviceItemID, not under kRdsDeviceItemID, and the path in
        // capitals leads to B. With A gone by the first item and B by this one, only C stays.
        second.SetText(prop::StoragePath, path).SetText(prop::DeviceItemID, IdTextOf(byId.id));
    }
    EXPECT_TRUE(Succeeded(DeleteOf({first, second})));
    EXPECT_EQ(m_events.Reports(), (Triples{kDeleted, kDeleted, Completed(Method::Delete)}));
    EXPECT_EQ(PlaylistNames(), Texts{L"C"});
}

// An ID is compared before anything is read, so even the playlist that cannot be read can go.
TEST_P(Delete, APlaylistThatThePhoneWillNotReadHidesNoOther) {
    const phone::Playlist refused =
        m_phone.AddPlaylist({.name = L"A", .refusesReadWith = kTelaFileDenied});
    m_phone.AddPlaylist({.name = L"B"});
    const phone::Playlist third = m_phone.AddPlaylist({.name = L"C"});

    const Item byId = PhoneFileItem(refused.path, L"");
    {
        const host::Unsteered ownCalls;
        byId.SetText(kRdsDeviceItemID, IdTextOf(refused.id));
    }
    // The item for C carries no ID and has to be searched for by path, past A, whose reading is
    // refused. A itself then goes by its ID, which leaves B.
    EXPECT_TRUE(Succeeded(DeleteOf({PhoneFileItem(third.path, L""), byId})));
    EXPECT_EQ(m_events.Reports(), (Triples{kDeleted, kDeleted, Completed(Method::Delete)}));
    EXPECT_EQ(PlaylistNames(), Texts{L"B"});
}

// The API would be handed an empty or relative name.
TEST_P(Delete, APathThatNamesNoFileFailsItsItemWithoutAskingThePhone) {
    const std::wstring folder = ImagesFolder();
    m_phone.AddFile(folder + L"a.jpg");
    m_phone.AddFile(folder + LR"(Trip\b.jpg)");
    std::vector<Item> items;
    // The folder ends in a separator, so its own path has an empty file name. Trip exists because
    // of b.jpg, so the path ending in a forward slash names a real folder and still has to fail.
    for (const std::wstring& path :
         {folder, folder + L".", folder + L"..", folder + L"Trip/", std::wstring(L"..")}) {
        items.push_back(PhoneFileItem(path));
    }
    items.push_back(PhoneFileItem(folder + L"a.jpg"));
    phone::ResetCounts();

    EXPECT_TRUE(Succeeded(DeleteOf(items)));
    EXPECT_EQ(m_events.Reports(),
              (Triples{kDeleteFailed, kDeleteFailed, kDeleteFailed, kDeleteFailed, kDeleteFailed,
                       kDeleted, Completed(Method::Delete)}));
    // Six items make one call, the one for a.jpg: the other five are turned down before the phone
    // hears of them.
    EXPECT_EQ(phone::CallCount(phone::Function::TELADeleteFile), 1);
    EXPECT_EQ(m_phone.Files(), Texts{folder + LR"(Trip\b.jpg)"});
}

// A skipped item is not counted, so the count of items done stays below the total.
TEST_P(Delete, AnItemWithoutAPhonePathIsSkippedAndNotCounted) {
    const phone::Playlist playlist = m_phone.AddPlaylist({.name = L"A"});
    EXPECT_TRUE(Succeeded(DeleteOf({PhoneFileItem(L""), PhoneFileItem(playlist.path, L"")})));
    EXPECT_EQ(
        m_events.ReportsAndProgress(),
        (Triples{kDeleteSkipped, kDeleted, Progressed(Method::Delete), Completed(Method::Delete)}));
    ASSERT_FALSE(m_events.Progress().empty());
    // One of two: the skipped item brought no progress event, and the single event after the
    // playlist still has the full total of 2.
    EXPECT_EQ(m_events.Progress().back(), (Progress{1, 2, 0, 0, 1, 2}));
    EXPECT_TRUE(m_phone.Playlists().empty());
}

TEST_P(Delete, APlaylistSearchThatFindsNothingFailsItsItemOnly) {
    const phone::Playlist playlist = m_phone.AddPlaylist({.name = L"A"});
    const Texts freeMemory = m_transfer.Storages().Texts(config::FreeMemory);

    const Item named = PhoneFileItem(playlist.path, L"audio/mpegurl", 1000);
    {
        const host::Unsteered ownCalls;
        // The path is right but the ID fits no playlist. The item fails all the same, so an ID
        // under this property does not fall back on the path.
        named.SetText(kRdsDeviceItemID, IdTextOf(GUID{1}));
    }
    const Item unknown = PhoneFileItem(playlist.path + L"x", L"audio/mpegurl", 1000);
    EXPECT_TRUE(Succeeded(DeleteOf({named, unknown, PhoneFileItem(playlist.path, L"")})));
    EXPECT_EQ(m_events.ReportsAndProgress(),
              (Triples{kDeleteFailed, Progressed(Method::Delete), kDeleteFailed,
                       Progressed(Method::Delete), kDeleted, Progressed(Method::Delete),
                       Completed(Method::Delete)}));
    EXPECT_TRUE(m_phone.Playlists().empty());
    // Both failed items claimed a size of 1000, and none of it may be added to the free memory.
    // Unlike a skipped item, each of them is followed by a progress event.
    EXPECT_EQ(m_transfer.Storages().Texts(config::FreeMemory), freeMemory);
}

// The host's figure may be anything; what the phone has free grows no further than the largest.
TEST_P(Delete, GivesBackMemoryUpToTheLargestFigure) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg");
    // Added to any free memory above zero, this size would overflow a signed 64-bit integer, so
    // the sum has to stop at the maximum.
    const Item file = PhoneFileItem(ImagesFolder() + L"a.jpg", L"image/jpeg",
                                    std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(Succeeded(DeleteOf({file})));
    EXPECT_EQ(m_transfer.Storages().Find(config::StorageName, L"DEV").Integer(config::FreeMemory),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace
