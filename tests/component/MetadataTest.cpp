#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

// The oldest API code of a call that failed; kTelaOk for one that succeeded.
TelaResult ApiCodeOf(const Outcome& outcome) {
    return outcome.result == kErrorWithXml ? ::ApiCodeOf(outcome.errorXml) : kTelaOk;
}

// Word i of an image holds this plus i.
constexpr DWORD kFirstWord = 1000;

// Every text and word of the structures holds a value of its own, also those that no property
// reads, so that a property taken from a neighbouring field shows.
phone::Image EveryImageField() {
    phone::Image image{.texts = {{ImageText::DateTime, L"40101.25"},
                                 {ImageText::DateTimeDigitized, L"40102.5"},
                                 {ImageText::DateTimeOriginal, L"40103.75"},
                                 {ImageText::Make, L"Korvo"},
                                 {ImageText::Model, L"K7"},
                                 {ImageText::ISOSpeedRatings, L"400"},
                                 {ImageText::RelatedSoundFile, L"a.wav"}}};
    for (size_t index = 0; index < std::extent_v<decltype(MED_IMAGE_DATA::texts)>; ++index) {
        image.texts.try_emplace(static_cast<ImageText>(index), L"text " + std::to_wstring(index));
    }
    for (size_t index = 0; index < std::extent_v<decltype(MED_IMAGE_DATA::exifValues)>; ++index) {
        image.words[static_cast<ExifWord>(index)] = kFirstWord + index;
    }
    return image;
}

phone::Audio EveryAudioField() {
    phone::Audio audio{.texts = {{AudioText::Album, L"Blue"},
                                 {AudioText::Track, L"7"},
                                 {AudioText::AlbumArtist, L"Ana"},
                                 {AudioText::Comment, L"live"},
                                 {AudioText::Composer, L"Bo"},
                                 {AudioText::Copyright, L"Cy"},
                                 {AudioText::CaptureDate, L"40104.5"},
                                 {AudioText::Genre, L"jazz"},
                                 {AudioText::OriginalArtist, L"Dee"},
                                 {AudioText::Rating, L"3"},
                                 {AudioText::Title, L"Sea"}},
                       .durationMs = 1500};
    for (size_t index = 0; index < std::extent_v<decltype(MED_AUDIO_DATA::texts)>; ++index) {
        audio.texts.try_emplace(static_cast<AudioText>(index), L"text " + std::to_wstring(index));
    }
    return audio;
}

const phone::Video kEveryVideoField{.frameRate = 30, .durationMs = 754'000};

// What the fields above become, by name.
using Values = std::map<std::wstring, _variant_t>;

_variant_t IntegerOf(ExifWord word) {
    return static_cast<int>(kFirstWord + static_cast<size_t>(word));
}

_variant_t RealOf(ExifWord word) {
    return static_cast<double>(kFirstWord + static_cast<size_t>(word));
}

Values ImageValues() {
    return {
        {L"PixelYDimension", IntegerOf(ExifWord::PixelYDimension)},
        {L"PixelXDimension", IntegerOf(ExifWord::PixelXDimension)},
        {L"FocalPlaneResolutionUnit", IntegerOf(ExifWord::FocalPlaneResolutionUnit)},
        {L"ExposureTime", RealOf(ExifWord::ExposureTime)},
        {L"ExposureBiasValue", RealOf(ExifWord::ExposureBiasValue)},
        {L"ExposureProgram", IntegerOf(ExifWord::ExposureProgram)},
        {L"ApertureValue", RealOf(ExifWord::ApertureValue)},
        {L"ShutterSpeedValue", RealOf(ExifWord::ShutterSpeedValue)},
        {L"MeteringMode", IntegerOf(ExifWord::MeteringMode)},
        {L"WhiteBalance", IntegerOf(ExifWord::WhiteBalance)},
        {L"Flash", IntegerOf(ExifWord::Flash)},
        {L"ExifVersion", IntegerOf(ExifWord::ExifVersion)},
        {L"ColourSpace", IntegerOf(ExifWord::ColorSpace)},
        {L"Orientation", IntegerOf(ExifWord::Orientation)},
        {L"XResolution", RealOf(ExifWord::XResolution)},
        {L"YResolution", RealOf(ExifWord::YResolution)},
        {L"ComponentsConfiguration", IntegerOf(ExifWord::ComponentsConfiguration)},
        {L"FlashPixVersion", IntegerOf(ExifWord::FlashpixVersion)},
        {L"ThumbXResolution", IntegerOf(ExifWord::ThumbXResolution)},
        {L"ThumbYResolution", IntegerOf(ExifWord::ThumbYResolution)},
        {L"YCbCrPositioning", IntegerOf(ExifWord::YCbCrPositioning)},
        {L"ThumbCompression", IntegerOf(ExifWord::ThumbCompression)},
        {L"ThumbResolutionUnit", IntegerOf(ExifWord::ThumbResolutionUnit)},
        {L"Model", L"K7"},
        {L"Make", L"Korvo"},
        {L"RelatedSoundFile", L"a.wav"},
        {L"DateTimeOriginal", 40103.75},
        {L"DateTimeDigitized", 40102.5},
        {L"DateTime", 40101.25},
        {L"ISOSpeedRatings", 400},
    };
}

Values AudioValues() {
    return {
        {L"Album", L"Blue"},
        {L"Composer", L"Bo"},
        {L"OriginalArtist", L"Dee"},
        {L"AlbumArtist", L"Ana"},
        {L"Title", L"Sea"},
        {L"Comment", L"live"},
        {L"Copyright", L"Cy"},
        {L"CaptureDate", 40104.5},
        {L"Duration", 1.5},
        {L"Genre", L"jazz"},
        {L"Rating", 3},
        {L"Track", 7},
    };
}

Values VideoValues() {
    return {{L"Framerate", 30.0}, {L"Duration", 754.0}};
}

// As the host reads it: the VARIANT type, then the value as text.
std::wstring Shown(_variant_t value) {
    _variant_t text;
    if (FAILED(VariantChangeTypeEx(&text, &value, LOCALE_INVARIANT, 0, VT_BSTR))) {
        return std::to_wstring(value.vt);
    }
    return std::to_wstring(value.vt) + L' ' + text.bstrVal;
}

std::wstring Lowered(std::wstring text) {
    std::ranges::transform(text, text.begin(), towlower);
    return text;
}

// What a host sees of an item of content access: each of these properties that it has, with its
// value as text, and its thumbnail.
std::wstring Seen(const Item& item) {
    std::wstring seen;
    const auto add = [&](const std::wstring& part) { seen += (seen.empty() ? L"" : L", ") + part; };
    for (const wchar_t* name : {L"PixelXDimension", L"Make", L"Album", L"Framerate", L"Duration"}) {
        const Property property = client::Metadata(name);
        if (item.Has(property)) add(name + (L' ' + item.Text(property)));
    }
    if (const std::string thumbnail = item.Bytes(prop::ThumbnailData); !thumbnail.empty()) {
        add(L"thumbnail " + std::wstring(thumbnail.begin(), thumbnail.end()));
    }
    return seen;
}

class Metadata : public EitherPhoneTest {
protected:
    std::wstring MusicFolder() const {
        return GetParam() == PathKind::Drive ? LR"(E:\Music\)" : LR"(\\Memory card\Music\)";
    }
    std::wstring VideosFolder() const {
        return GetParam() == PathKind::Drive ? LR"(C:\Data\Videos\)" : LR"(\\Videos\)";
    }
};

INSTANTIATE_TEST_SUITE_P(, Metadata, BothPathKinds(), testing::PrintToStringParamName());

// Each name of the vocabulary, with its VARIANT type and value. The kind that the phone reports
// chooses the names, not the file's type, and the walk learns nothing of a clip.
TEST_P(Metadata, EveryNameCarriesItsOwnFieldInItsOwnType) {
    const struct {
        std::wstring path;
        phone::Metadata metadata;
        Values values;
    } files[] = {
        {ImagesFolder() + L"a.jpg", EveryImageField(), ImageValues()},
        {MusicFolder() + L"song.mp3", EveryAudioField(), AudioValues()},
        {VideosFolder() + L"clip.mp4", kEveryVideoField, VideoValues()},
        {MusicFolder() + L"tune.mp3", EveryImageField(), ImageValues()},
        {ImagesFolder() + L"shot.jpg", EveryAudioField(), AudioValues()},
    };
    // Every item has a title of its own, which a track's metadata replaces.
    std::set<std::wstring> names;
    for (const auto& file : files) {
        m_phone.AddFile(file.path, {.metadata = file.metadata});
        for (const auto& [name, value] : file.values) {
            if (name != L"Title") names.insert(name);
        }
    }

    for (const Flags way : {Flags{0}, kEnumUseContentAccess}) {
        SCOPED_TRACE(way);
        const Outcome outcome = m_transfer.Enum(way);
        ASSERT_TRUE(Succeeded(outcome));
        const host::Unsteered ownCalls;
        for (const auto& [path, metadata, values] : files) {
            SCOPED_TRACE(path);
            const Item item = outcome.items.Find(prop::RemoteID, Lowered(path));
            ASSERT_TRUE(item);
            const bool known = way == kEnumUseContentAccess || !metadata.As<phone::Video>();
            if (values.contains(L"Title")) {
                EXPECT_EQ(item.Text(prop::Title), values.at(L"Title").bstrVal);
            }
            for (const std::wstring& name : names) {
                const auto value = values.find(name);
                const bool written = known && value != values.end();
                EXPECT_EQ(Shown(item.Value(client::Metadata(name.c_str()))),
                          Shown(written ? value->second : _variant_t()))
                    << name;
            }
        }
    }
}

// A library may leave the size word of its structures 0, and hands them out whole; one of another
// version may give longer ones than ours, or shorter ones, whose fields end with them.
TEST_P(Metadata, ContentAccessReadsAsFarAsEachStructureReachesAndAllOfOneOfSizeZero) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg",
                    {.metadata = phone::Image{.texts = {{ImageText::Make, L"Korvo"}},
                                              .words = {{ExifWord::PixelXDimension, 640}},
                                              .thumbnail = "small"}});
    m_phone.AddFile(
        MusicFolder() + L"song.mp3",
        {.metadata = phone::Audio{
             .texts = {{AudioText::Album, L"Blue"}}, .durationMs = 1500, .albumArt = "art"}});
    m_phone.AddFile(
        VideosFolder() + L"clip.mp4",
        {.metadata = phone::Video{.frameRate = 30, .durationMs = 754'000, .thumbnail = "frame"}});
    const Texts whole{L"PixelXDimension 640, Make Korvo, thumbnail small",
                      L"Album Blue, Duration 1.5, thumbnail art",
                      L"Framerate 30, Duration 754, thumbnail frame"};
    constexpr size_t kLonger = 16;

    const struct {
        const char* sizes;
        bool zeroWord;
        std::optional<size_t> image;
        std::optional<size_t> audio;
        std::optional<size_t> video;
        Texts seen;
    } cases[] = {
        {"size word 0", true, {}, {}, {}, whole},
        {"their own", false, {}, {}, {}, whole},
        {"longer", false, sizeof(MED_IMAGE_DATA) + kLonger, sizeof(MED_AUDIO_DATA) + kLonger,
         sizeof(MED_VIDEO_DATA) + kLonger, whole},
        // Numbers that are written even when 0 read as 0 beyond the end.
        {"shorter",
         false,
         offsetof(MED_IMAGE_DATA, exifValues),
         offsetof(MED_AUDIO_DATA, durationMs),
         offsetof(MED_VIDEO_DATA, videoValues),
         {L"PixelXDimension 0, Make Korvo, thumbnail small", L"Album Blue",
          L"Framerate 0, thumbnail frame"}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.sizes);
        m_phone.Alter([&](phone::Description& description) {
            description.leavesMetadataSizeZero = expected.zeroWord;
            description.shortImageSize = expected.image;
            description.shortAudioSize = expected.audio;
            description.shortVideoSize = expected.video;
        });
        WriteRefreshRecord(m_phone.SerialNumber(), L"0");
        const Outcome outcome = m_transfer.Enum(kEnumUseContentAccess);
        ASSERT_TRUE(Succeeded(outcome));
        const host::Unsteered ownCalls;
        Texts seen;
        for (const std::wstring& path : {ImagesFolder() + L"a.jpg", MusicFolder() + L"song.mp3",
                                         VideosFolder() + L"clip.mp4"}) {
            const Item item = outcome.items.Find(prop::RemoteID, Lowered(path));
            seen.push_back(item ? Seen(item) : L"not listed");
        }
        EXPECT_EQ(seen, expected.seen);
    }
}

// The phone's software is initialised again when Reload returns, but the component may still be
// taking it up, and until then it answers that the API is not initialised. Each first use of a
// family waits for that, and another transfer's Enum makes a first use of each that an Enum uses.
void WaitUntilTheComponentHasReloaded(const phone::Phone& phone) {
    ASSERT_TRUE(Succeeded(OpenTransfer(phone).Enum(kEnumTargetFoldersOnly)));
}

// Until the reload the API answers that it is not initialised, and the items still to come would
// lose what the phone knows of them. After it, each file's metadata is read through a file system
// that is opened again, while the playlists' pass ends, as its handle ended with the release.
TEST_P(Metadata, AReleaseDuringAWalkEndsTheEnumWithItsErrorUnlessAReloadComesFirst) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {.metadata = phone::Image{}});
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {.metadata = phone::Image{}});
    m_phone.AddPlaylist({.name = L"Road"});
    m_phone.AddPlaylist({.name = L"Sea"});
    // The first listed item is a photo, or else the first playlist.
    const struct {
        bool withFiles;
        Flags way;
        bool reloads;
        TelaResult result;
        Texts listed;
    } cases[] = {
        {true, 0, false, kTelaNotInitialized, {L"a"}},
        {true, kEnumTargetFoldersOnly, true, kTelaOk, {L"a", L"b", L"Road", L"Sea"}},
        {false, 0, false, kTelaNotInitialized, {L"Road"}},
        {false, kEnumTargetFoldersOnly, true, kTelaInvalidHandle, {L"Road"}},
    };
    for (const auto& [withFiles, way, reloads, result, listed] : cases) {
        SCOPED_TRACE(testing::Message() << withFiles << ' ' << way);
        if (!withFiles) {
            for (const std::wstring& path : m_phone.Files()) m_phone.RemoveFile(path);
        }
        const Transfer transfer = OpenTransfer(m_phone);
        EventLog events(transfer.Get());
        events.OnNext(kListed, [&, reloads] {
            ASSERT_TRUE(phone::Release());
            if (reloads) {
                ASSERT_TRUE(phone::Reload());
                WaitUntilTheComponentHasReloaded(m_phone);
            }
        });

        EXPECT_EQ(ApiCodeOf(transfer.Enum(way)), result);
        EXPECT_EQ(events.Texts(kListed, prop::Title), listed);
        EXPECT_EQ(events.Last().type, result == kTelaOk ? EventType::Completed : EventType::Error);
        ASSERT_TRUE(phone::Reload());
    }
}

// After a reload the API knows no handle of before. Between the reads of two changed items, the
// second change must stay in the phone's log.
TEST_P(Metadata, AnUnknownHandleWhileTheChangesAreReadEndsTheEnumAndLosesNoChange) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {.metadata = phone::Image{}});
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {.metadata = phone::Image{}});
    ASSERT_TRUE(Succeeded(m_transfer.Enum(kEnumUseContentAccess)));
    const std::optional<std::wstring> record = RefreshRecordOf(m_phone.SerialNumber());
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {"new", phone::Image{}});
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {"new", phone::Image{}});

    phone::Fail(phone::Nth(2, phone::Function::MEDReadItem), kTelaInvalidHandle);
    EXPECT_EQ(ApiCodeOf(m_transfer.Enum(kEnumUseContentAccess)), kTelaInvalidHandle);
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), record);

    m_events.Clear();
    EXPECT_TRUE(Succeeded(m_transfer.Enum(kEnumUseContentAccess)));
    EXPECT_EQ(m_events.Texts(kListed, prop::Title), (Texts{L"a", L"b"}));
}

}  // namespace
