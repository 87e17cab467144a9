#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connectivity/XCAFileInfo.h"
#include "tests/connectivity/UndatedTimes.h"
#include "utility/XTime.h"

namespace {

constexpr BYTE kPicture[] = {'J', 'P', 'G'};
constexpr BYTE kIdBytes[] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE, 1,
                             2,    3,    4,    5,    6,    7,    0xAB, 0xFF};
constexpr MED_ITEM_ID kId{24, 7, 8, sizeof kIdBytes, kIdBytes, 9};
constexpr MED_FOLDER kFolder{.folderID = 7, .name = L"Images", .path = L"C:\\Data\\Images"};

std::string BytesIn(const CXBufMalloc& buffer) {
    return std::string(CXBufReader(buffer).Bytes());
}

CXCAFileInfo RecordOf(ContentKind kind, const void* kindData, const wchar_t* name = L"item") {
    const MED_ITEM item{
        .name = name, .byteSize = 3'000'000'000, .kind = kind, .kindData = kindData};
    return CXCAFileInfo(&item, CXCAFolderInfo(&kFolder), &kId);
}

TEST(XCARecords, FillThePartThatTheKindNames) {
    const MED_IMAGE_DATA image{.size = sizeof(MED_IMAGE_DATA),
                               .texts = {nullptr, L"40505"},
                               .thumbnailSize = 3,
                               .thumbnail = kPicture,
                               .moreTexts = {nullptr, nullptr, L"last"}};
    const CXCAImageMetaData photo = RecordOf(ContentKind::Image, &image).imageMetaData();
    EXPECT_EQ(photo[ImageText::DateTime], L"40505");
    EXPECT_EQ(photo.moreTexts.back(), L"last");
    EXPECT_EQ(BytesIn(photo.thumbnail), "JPG");

    const MED_AUDIO_DATA audio{.size = sizeof(MED_AUDIO_DATA),
                               .texts = {L"Album"},
                               .durationMs = 1234,
                               .albumArtSize = 2,
                               .albumArt = kPicture};
    const CXCAAudioMetaData track = RecordOf(ContentKind::Audio, &audio).audioMetaData();
    EXPECT_EQ(track[AudioText::Album], L"Album");
    EXPECT_EQ(track.durationMs, 1234U);
    EXPECT_EQ(BytesIn(track.albumArt), "JP");

    const MED_VIDEO_DATA video{.size = sizeof(MED_VIDEO_DATA),
                               .thumbnailSize = 1,
                               .thumbnail = kPicture,
                               .videoValues = {0, 0, 25, 0, 0, 0, 0, 9000}};
    const CXCAVideoMetaData clip = RecordOf(ContentKind::Video, &video).videoMetaData();
    EXPECT_EQ(clip[VideoWord::FrameRate], 25U);
    EXPECT_EQ(clip[VideoWord::DurationMs], 9000U);
    EXPECT_EQ(BytesIn(clip.thumbnail), "J");
}

// A structure with room behind it, as a library of a later version hands out.
template <class Structure>
struct Longer {
    Structure data;
    DWORD laterWords[4];
};

// A library that leaves the size word 0 hands out the whole structure; one of another version may
// give a longer one, or a shorter one behind which the fields are not its own.
TEST(XCARecords, ReadAStructureWholeWhenItsSizeIsZeroOrAtLeastTheirOwn) {
    const struct {
        DWORD image;
        DWORD audio;
        DWORD video;
        bool whole;
    } cases[] = {
        {0, 0, 0, true},
        {sizeof(MED_IMAGE_DATA), sizeof(MED_AUDIO_DATA), sizeof(MED_VIDEO_DATA), true},
        {sizeof(Longer<MED_IMAGE_DATA>), sizeof(Longer<MED_AUDIO_DATA>),
         sizeof(Longer<MED_VIDEO_DATA>), true},
        {offsetof(MED_IMAGE_DATA, thumbnailSize), offsetof(MED_AUDIO_DATA, durationMs),
         offsetof(MED_VIDEO_DATA, thumbnailSize), false},
    };
    for (const auto& sizes : cases) {
        SCOPED_TRACE(sizes.image);
        const Longer<MED_IMAGE_DATA> image{{.size = sizes.image,
                                            .texts = {nullptr, L"40505"},
                                            .thumbnailSize = 3,
                                            .thumbnail = kPicture,
                                            .exifValues = {7},
                                            .moreTexts = {nullptr, nullptr, L"last"}}};
        const CXCAImageMetaData photo(&image.data);
        EXPECT_EQ(photo.structSize, sizes.image);
        EXPECT_EQ(photo[ImageText::DateTime], L"40505");
        EXPECT_EQ(BytesIn(photo.thumbnail), sizes.whole ? "JPG" : "");
        EXPECT_EQ(photo.exifValues[0], sizes.whole ? 7U : 0U);
        EXPECT_EQ(photo.moreTexts.back(), sizes.whole ? L"last" : L"");

        const Longer<MED_AUDIO_DATA> audio{{.size = sizes.audio,
                                            .texts = {L"Album"},
                                            .durationMs = 1234,
                                            .albumArtSize = 2,
                                            .albumArt = kPicture,
                                            .audioValue2 = 5}};
        const CXCAAudioMetaData track(&audio.data);
        EXPECT_EQ(track.structSize, sizes.audio);
        EXPECT_EQ(track[AudioText::Album], L"Album");
        EXPECT_EQ(track.durationMs, sizes.whole ? 1234U : 0U);
        EXPECT_EQ(BytesIn(track.albumArt), sizes.whole ? "JP" : "");
        EXPECT_EQ(track.audioValue2, sizes.whole ? 5U : 0U);

        const Longer<MED_VIDEO_DATA> video{{.size = sizes.video,
                                            .texts = {L"first"},
                                            .thumbnailSize = 1,
                                            .thumbnail = kPicture,
                                            .videoValues = {0, 0, 25, 0, 0, 0, 0, 9000, 0, 6}}};
        const CXCAVideoMetaData clip(&video.data);
        EXPECT_EQ(clip.structSize, sizes.video);
        EXPECT_EQ(clip.texts[0], L"first");
        EXPECT_EQ(BytesIn(clip.thumbnail), sizes.whole ? "J" : "");
        EXPECT_EQ(clip[VideoWord::FrameRate], sizes.whole ? 25U : 0U);
        EXPECT_EQ(clip.videoValues.back(), sizes.whole ? 6U : 0U);
    }
}

TEST(XCARecords, KeepWhatEveryItemHasForAnUnknownKind) {
    const CXCAFileInfo record = RecordOf(ContentKind{80}, kPicture);

    EXPECT_EQ(record.contentKind, ContentKind::Other);
    EXPECT_EQ(record.name, L"item");
    EXPECT_EQ(record.size, 3'000'000'000U);
    EXPECT_EQ(record.folder.path, L"C:\\Data\\Images");
    const MED_ITEM_ID id = record.itemID.ToApi();
    EXPECT_EQ(std::tie(id.size, id.folderID, id.idValue1, id.byteCount, id.idValue2),
              std::tie(kId.size, kId.folderID, kId.idValue1, kId.byteCount, kId.idValue2));
    EXPECT_NE(id.bytes, kId.bytes);
}

TEST(XCARecords, TakeANullPointerAsAbsentWhateverItsCountSays) {
    for (const ContentKind kind :
         {ContentKind::Audio, ContentKind::Image, ContentKind::Video, ContentKind::Playlist}) {
        EXPECT_EQ(RecordOf(kind, nullptr, nullptr).contentKind, kind);
    }
    EXPECT_EQ(CXCAFileInfo(nullptr, CXCAFolderInfo(&kFolder), &kId).folder.path, L"");

    const MED_IMAGE_DATA image{.size = sizeof(MED_IMAGE_DATA), .thumbnailSize = 500};
    EXPECT_EQ(CXCAImageMetaData(&image).thumbnail.GetSize(), 0);
    EXPECT_EQ(CXCAImageMetaData(&image).thumbnailSize, 500U);

    const MED_PLAYLIST playlist{.entryCount = 3};
    EXPECT_TRUE(CXCAPlaylist(&playlist).entries.empty());
    const MED_ID_LIST list{.count = 3};
    EXPECT_TRUE(CXCAIDInfo(&list).ids.empty());
    const MED_ITEM_ID id{.byteCount = 16};
    EXPECT_EQ(CXCAItemID(&id).ToApi().byteCount, 0U);
    EXPECT_TRUE(CXCAItemID(nullptr).bytes.empty());
}

TEST(XCARecords, WriteAnIDOfAnyLengthAsAGuid) {
    const struct {
        size_t byteCount;
        const wchar_t* text;
    } cases[] = {
        {17, L"{12345678-9ABC-DEF0-0102-0304050607AB}"},
        {5, L"{12345678-00BC-0000-0000-000000000000}"},
        {0, L"{00000000-0000-0000-0000-000000000000}"},
    };
    for (const auto& [byteCount, text] : cases) {
        CXCAItemID id(&kId);
        id.bytes.resize(byteCount);  // what lies behind the end is then not zero
        EXPECT_EQ(id.Text(), text);
    }
}

TEST(XCARecords, GiveEachCopyOfAnIDItsOwnBytesWhateverTheirLength) {
    for (const DWORD byteCount : {16U, 17U}) {
        const MED_ITEM_ID given{.byteCount = byteCount, .bytes = kIdBytes};
        auto original = std::make_unique<CXCAItemID>(&given);
        CXCAItemID copy = *original;
        original.reset();

        const MED_ITEM_ID id = copy.ToApi();
        EXPECT_EQ(std::vector(id.bytes, id.bytes + id.byteCount),
                  std::vector(kIdBytes, kIdBytes + byteCount));
        copy.bytes.resize(byteCount + 1);
        EXPECT_EQ(copy.bytes.data()[byteCount], 0);
    }
}

// A moved-from ID still goes to the API, for example from a list that was moved on.
TEST(XCARecords, LeaveAnIDEmptyOnceItsBytesHaveMovedOn) {
    const auto bytesOf = [](const CXCAItemID& id) {
        const MED_ITEM_ID api = id.ToApi();
        return api.bytes ? std::vector(api.bytes, api.bytes + api.byteCount) : std::vector<BYTE>{};
    };
    for (const DWORD byteCount : {16U, 17U}) {
        SCOPED_TRACE(byteCount);
        const MED_ITEM_ID given{.byteCount = byteCount, .bytes = kIdBytes};
        const std::vector<BYTE> expected(kIdBytes, kIdBytes + byteCount);

        CXCAItemID source(&given);
        const CXCAItemID constructed = std::move(source);
        EXPECT_EQ(bytesOf(constructed), expected);
        // NOLINTNEXTLINE(bugprone-use-after-move): what a move leaves is the point
        EXPECT_EQ(source.ToApi().byteCount, 0U);

        source = CXCAItemID(&given);
        CXCAItemID assigned;
        assigned = std::move(source);
        EXPECT_EQ(bytesOf(assigned), expected);
        // NOLINTNEXTLINE(bugprone-use-after-move): as above
        EXPECT_EQ(source.ToApi().byteCount, 0U);
    }
}

TEST(XCARecords, MergeTextsAndPicturesButTakeEveryNumberWhenAssigned) {
    const MED_AUDIO_DATA full{.size = sizeof(MED_AUDIO_DATA),
                              .texts = {L"Album", L"1"},
                              .durationMs = 1234,
                              .albumArtSize = 3,
                              .albumArt = kPicture};
    const MED_AUDIO_DATA sparse{.size = sizeof(MED_AUDIO_DATA), .texts = {nullptr, L"2"}};
    CXCAFileInfo target = RecordOf(ContentKind::Audio, &full);
    const CXCAFileInfo source = RecordOf(ContentKind::Audio, &sparse, nullptr);

    target = source;

    EXPECT_EQ(target.name, L"item");
    EXPECT_EQ(target.audioMetaData()[AudioText::Album], L"Album");
    EXPECT_EQ(target.audioMetaData()[AudioText::Track], L"2");
    EXPECT_EQ(BytesIn(target.audioMetaData().albumArt), "JPG");
    EXPECT_EQ(target.audioMetaData().durationMs, 0U);
    EXPECT_EQ(target.audioMetaData().albumArtSize, 0U);
    EXPECT_EQ(source.audioMetaData()[AudioText::Track], L"2");
}

TEST(XCARecords, TakeAPartOfAnotherKindInPlaceOfTheirOwnWhenAssigned) {
    const MED_AUDIO_DATA audio{.size = sizeof(MED_AUDIO_DATA), .texts = {L"Album"}};
    const MED_IMAGE_DATA image{.size = sizeof(MED_IMAGE_DATA), .texts = {nullptr, L"40505"}};
    CXCAFileInfo target = RecordOf(ContentKind::Audio, &audio);

    target = RecordOf(ContentKind::Image, &image);

    EXPECT_EQ(target.contentKind, ContentKind::Image);
    EXPECT_EQ(target.imageMetaData()[ImageText::DateTime], L"40505");
    EXPECT_EQ(target.audioMetaData()[AudioText::Album], L"");
}

TEST(XCARecords, HandTheirThumbnailOnWhenMoved) {
    const MED_IMAGE_DATA image{
        .size = sizeof(MED_IMAGE_DATA), .thumbnailSize = 3, .thumbnail = kPicture};
    CXCAFileInfo first = RecordOf(ContentKind::Image, &image);
    const void* bytes = first.imageMetaData().thumbnail.GetBuf();

    CXCAFileInfo second = RecordOf(ContentKind::Other, nullptr);
    second = std::move(first);

    EXPECT_EQ(second.imageMetaData().thumbnail.GetBuf(), bytes);
}

TEST(XCARecords, ReadATimeWithoutAnOleDateAsNoDate) {
    const auto recordAt = [](const FILETIME& modified) {
        const MED_ITEM item{.name = L"item", .modified = modified, .byteSize = 5};
        return CXCAFileInfo(&item, CXCAFolderInfo(&kFolder), &kId);
    };
    const DATE noDate = recordAt(FILETIME{}).date;
    for (const FILETIME& time : kTimesWithoutDate) {
        const CXCAFileInfo record = recordAt(time);
        EXPECT_EQ(record.date, noDate) << std::hex << time.dwHighDateTime;
        EXPECT_EQ(record.name, L"item");
        EXPECT_EQ(record.size, 5U);
        EXPECT_EQ(record.folder.path, L"C:\\Data\\Images");
    }
    EXPECT_NEAR(recordAt(kLastDatedTime).date, 2958465 + 86399 * CXTime::kSecond,
                CXTime::kMillisecond);
}

}  // namespace
