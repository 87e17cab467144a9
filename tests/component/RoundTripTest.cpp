#include <optional>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr std::int32_t kRemoteMemoryFull = 58003;
constexpr std::int32_t kDeviceDisconnected = 58005;
// Several blocks and a part of one.
constexpr DWORD kLargeSize = 300'000;

class RoundTrip : public EitherPhoneTest {
protected:
    Item Photo(const std::wstring& name, DWORD size = kLargeSize) {
        return PcFile(name, phone::Bytes::Generated(size, ++m_seed).All());
    }

    // Puts the files on the phone. The items then name both copies.
    Collection Sent(const std::vector<Item>& items) {
        Collection sent = CollectionOf(items);
        EXPECT_TRUE(Succeeded(m_transfer.Send(sent)));
        m_events.Clear();
        return sent;
    }

    // The events since the last look.
    Triples TakeReports() {
        Triples reports = m_events.Reports();
        m_events.Clear();
        return reports;
    }

    static void ExpectSameBytes(const Collection& fetched, const Collection& sent) {
        ASSERT_EQ(fetched.Count(), sent.Count());
        for (const Item& original : sent.Items()) {
            const Item copy = fetched.Find(prop::RemoteID, original.Text(prop::RemoteID));
            ASSERT_TRUE(copy) << original.Text(prop::RemoteID);
            EXPECT_NE(copy.Text(prop::URI), original.Text(prop::URI));
            EXPECT_TRUE(BytesOf(copy.Text(prop::URI)) == BytesOf(original.Text(prop::URI)))
                << copy.Text(prop::URI);
        }
    }

    // The operation ended with this code, for the caller and for the listeners.
    void ExpectEndedWith(const Outcome& outcome, std::int32_t code) {
        const Codes codes = CodesOf(outcome);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), code);
        EXPECT_EQ(CodesOf(m_events.Last().errorXml), codes);
    }

private:
    DWORD m_seed = 0;
};

INSTANTIATE_TEST_SUITE_P(, RoundTrip, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(RoundTrip, WhatIsSentIsListedFetchedAndDeletedByEveryWayOfEnum) {
    const Texts freeAtFirst = m_transfer.Storages().Texts(config::FreeMemory);

    for (const Flags way : {Flags{0}, kEnumTargetFoldersOnly, kEnumUseContentAccess}) {
        SCOPED_TRACE(way);
        const Collection sent =
            CollectionOf({Photo(L"Caf\u00E9 \u65E5.jpg"), Photo(L"empty.jpg", 0),
                          PcFile(L"song.mp3", "la la", L"audio/mpeg")});
        ASSERT_TRUE(Succeeded(m_transfer.Send(sent)));
        EXPECT_EQ(TakeReports(), (Triples{kSent, kSent, kSent, Completed(Method::Send)}));
        EXPECT_NE(m_transfer.Storages().Texts(config::FreeMemory), freeAtFirst);

        const Collection listed = ItemsOf(m_transfer.Enum(way));
        EXPECT_EQ(m_events.Items(kListed), listed.Items());
        m_events.Clear();

        ExpectSameBytes(ItemsOf(m_transfer.Fetch(listed)), sent);
        EXPECT_EQ(TakeReports(), (Triples{kFetched, kFetched, kFetched, Completed(Method::Fetch)}));

        ASSERT_TRUE(Succeeded(m_transfer.Delete(listed)));
        EXPECT_EQ(TakeReports(),
                  (Triples{kDeleted, kDeleted, kDeleted, Completed(Method::Delete)}));
        EXPECT_EQ(m_phone.Files(), Texts());
        EXPECT_EQ(m_transfer.Storages().Texts(config::FreeMemory), freeAtFirst);
    }
}

TEST_P(RoundTrip, APlaylistNamesItsTracksWhereTheyLieAndIsDeletedWithThem) {
    const Item track = PcFile(L"song.mp3", "la la", L"audio/mpeg").SetText(prop::Artist, L"Ann");
    const Item playlist = PlaylistItem(L"Road", {PcFileItem(track.Text(prop::URI), L"audio/mpeg")});
    ASSERT_TRUE(Succeeded(m_transfer.Send(CollectionOf({playlist, track}), kSendToMusicFolder)));

    const Collection listed = ItemsOf(m_transfer.Enum());
    const Texts tracks = listed.Find(prop::Title, L"Road")
                             .CollectionIn(prop::References)
                             .Texts(prop::ReferenceStoragePath);
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_EQ(m_phone.BytesOf(tracks[0]), "la la");

    ASSERT_TRUE(Succeeded(m_transfer.Delete(listed)));
    EXPECT_EQ(m_phone.Files(), Texts());
    EXPECT_TRUE(m_phone.Playlists().empty());
}

TEST_P(RoundTrip, EachOperationAlsoRunsInTheBackgroundAndCountsItsProgress) {
    // What the last progress event said, if there was one; the events are forgotten.
    const auto finalProgress = [&] {
        const std::vector<Progress> progress = m_events.Progress();
        m_events.Clear();
        return progress.empty() ? std::optional<Progress>() : progress.back();
    };
    const auto inTheBackground = [&](const Outcome& outcome, const Triples& reports) {
        EXPECT_TRUE(Succeeded(outcome));
        EXPECT_TRUE(m_events.WaitForEnd());
        EXPECT_EQ(m_events.Reports(), reports);
        return outcome.items;
    };
    const Collection sent = CollectionOf({Photo(L"a.jpg", 1000), Photo(L"b.jpg", 3000)});
    inTheBackground(m_transfer.Send(sent, kAsynchronous), {kSent, kSent, Completed(Method::Send)});
    EXPECT_EQ(finalProgress(), (Progress{4000, 4000, 3000, 3000, 2, 2}));

    // The host holds the result from the start, and sees it fill.
    const Collection listed = inTheBackground(m_transfer.Enum(kAsynchronous),
                                              {kListed, kListed, Completed(Method::Enum)});
    finalProgress();
    ExpectSameBytes(inTheBackground(m_transfer.Fetch(listed, kAsynchronous),
                                    {kFetched, kFetched, Completed(Method::Fetch)}),
                    sent);
    EXPECT_EQ(finalProgress(), (Progress{4000, 4000, 3000, 3000, 2, 2}));

    inTheBackground(m_transfer.Delete(listed, kAsynchronous),
                    {kDeleted, kDeleted, Completed(Method::Delete)});
    EXPECT_EQ(finalProgress(), (Progress{2, 2, 0, 0, 2, 2}));
    EXPECT_EQ(m_phone.Files(), Texts());
}

TEST_P(RoundTrip, ABatchGoesOnAfterAMissingFile) {
    const Item first = Photo(L"a.jpg");
    const Item last = Photo(L"c.jpg");
    const Collection batch = CollectionOf({first, PcFileItem(m_pc / L"missing.jpg"), last});
    EXPECT_TRUE(Succeeded(m_transfer.Send(batch)));
    EXPECT_EQ(TakeReports(), (Triples{kSent, kSendFailed, kSent, Completed(Method::Send)}));

    batch[1].SetText(prop::StoragePath, first.Text(prop::StorageFolderPath) + L"\\missing.jpg");
    ExpectSameBytes(ItemsOf(m_transfer.Fetch(batch)), CollectionOf({first, last}));
    EXPECT_EQ(TakeReports(), (Triples{kFetched, kFetchFailed, kFetched, Completed(Method::Fetch)}));

    EXPECT_TRUE(Succeeded(m_transfer.Delete(batch)));
    EXPECT_EQ(TakeReports(),
              (Triples{kDeleted, kDeleteFailed, kDeleted, Completed(Method::Delete)}));
    EXPECT_EQ(m_phone.Files(), Texts());
}

TEST_P(RoundTrip, ABatchStopsOnAFullPhone) {
    const Collection batch = CollectionOf({Photo(L"a.jpg"), Photo(L"b.jpg"), Photo(L"c.jpg", 1)});
    m_phone.SetFreeMemory(L"MMC", kLargeSize * 3 / 2);
    m_phone.SetFreeMemory(L"DEV", 0);

    // The transfer's figures are old, so it is the phone that refuses.
    ExpectEndedWith(m_transfer.Send(batch), kRemoteMemoryFull);
    EXPECT_EQ(TakeReports(), (Triples{kSent, kSendFailed, EndedInError(Method::Send)}));

    ASSERT_TRUE(Succeeded(m_transfer.Refresh()));
    ExpectEndedWith(m_transfer.Send(CollectionOf({batch[1], batch[2]})), kRemoteMemoryFull);
    EXPECT_EQ(TakeReports(), Triples{EndedInError(Method::Send)});
    EXPECT_EQ(m_phone.Files().size(), 1);
}

TEST_P(RoundTrip, ABatchStopsOnAnUnpluggedPhoneAndWorksOnceItIsBack) {
    const Collection batch = Sent({Photo(L"a.jpg"), Photo(L"b.jpg"), Photo(L"c.jpg")});
    phone::During(phone::Nth(2, phone::Function::TELACopyFile), [&] { m_phone.Unplug(); });

    ExpectEndedWith(m_transfer.Fetch(batch), kDeviceDisconnected);
    EXPECT_EQ(TakeReports(), (Triples{kFetched, kFetchFailed, EndedInError(Method::Fetch)}));

    m_phone.Plug();
    ExpectSameBytes(ItemsOf(m_transfer.Fetch(batch)), batch);
}

TEST_P(RoundTrip, AnAbortInTheMiddleOfACopyCancelsItAndTheNextCommandWorks) {
    const Collection batch = CollectionOf({Photo(L"a.jpg"), Photo(L"b.jpg")});
    const auto abortInsideTheCopy = [&](const std::function<Outcome()>& start) {
        m_events.Clear();
        phone::Hold copy(phone::AfterBlock(2));
        ASSERT_TRUE(Succeeded(start()));
        ASSERT_TRUE(copy.WaitUntilHeld());
        EXPECT_TRUE(Succeeded(m_transfer.Abort()));
        copy.Release();
        ASSERT_TRUE(m_events.WaitForEnd());
    };

    abortInsideTheCopy([&] { return m_transfer.Send(batch, kAsynchronous); });
    EXPECT_EQ(TakeReports(), (Triples{kSendFailed, Cancelled(Method::Send)}));
    EXPECT_EQ(m_phone.Files(), Texts());
    ASSERT_TRUE(Succeeded(m_transfer.Send(batch)));

    abortInsideTheCopy([&] { return m_transfer.Fetch(batch, kAsynchronous); });
    EXPECT_EQ(TakeReports(), (Triples{kFetchFailed, Cancelled(Method::Fetch)}));
    ExpectSameBytes(ItemsOf(m_transfer.Fetch(batch)), batch);
}

}  // namespace
