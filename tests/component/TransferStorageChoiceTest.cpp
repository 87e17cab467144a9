#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr std::int32_t kMemoryDriveMissing = 58002;
constexpr std::int32_t kRemoteMemoryFull = 58003;
constexpr std::int64_t kCardFree = 5000;

// The card comes first, and leaves exactly the margin for a file of this size.
constexpr int kFillingSize = 4000;

class StorageChoice : public EitherPhoneTest {
protected:
    StorageChoice() {
        m_phone.SetFreeMemory(L"MMC", kCardFree);
        EXPECT_TRUE(Succeeded(m_transfer.Refresh()));
    }

    // The identifier that a host may give, in capitals: a drive letter, or "m" for a card that
    // has a name in place of a drive.
    std::wstring CardID() const { return GetParam() == PathKind::Drive ? L"E" : L"M"; }
    std::wstring CardImagesFolder() const {
        return GetParam() == PathKind::Drive ? LR"(E:\Images\)" : LR"(\\Memory card\Images\)";
    }

    Outcome SendPhoto(int size, const std::wstring& name = L"a.jpg") const {
        return m_transfer.Send(CollectionOf({PcFile(name, std::string(size, 'x'))}));
    }

    std::int64_t FreeMemoryOf(const wchar_t* storageName) const {
        return m_transfer.Storages()
            .Find(config::StorageName, storageName)
            .Integer(config::FreeMemory);
    }

    void ChooseStorage(const std::wstring& id) const {
        m_transfer.Configuration().SetText(config::TargetStorageID, id);
    }
};

INSTANTIATE_TEST_SUITE_P(, StorageChoice, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(StorageChoice, TakesTheFirstStorageThatHasMoreThanTheMarginLeft) {
    const std::int64_t phoneFree = FreeMemoryOf(L"DEV");
    ASSERT_TRUE(Succeeded(SendPhoto(kFillingSize)));
    EXPECT_EQ(m_phone.Files(), Texts{ImagesFolder() + L"a.jpg"});
    EXPECT_EQ(FreeMemoryOf(L"MMC"), kCardFree);
    EXPECT_EQ(FreeMemoryOf(L"DEV"), phoneFree - kFillingSize);

    ASSERT_TRUE(Succeeded(SendPhoto(kFillingSize - 1, L"b.jpg")));
    EXPECT_TRUE(m_phone.FindFile(CardImagesFolder() + L"b.jpg"));
    EXPECT_EQ(FreeMemoryOf(L"MMC"), kCardFree - kFillingSize + 1);
    EXPECT_EQ(FreeMemoryOf(L"DEV"), phoneFree - kFillingSize);
}

TEST_P(StorageChoice, FillsTheChosenStorageUpToTheMarginAndNoFurther) {
    ChooseStorage(CardID());
    ASSERT_TRUE(Succeeded(SendPhoto(kFillingSize)));
    EXPECT_EQ(m_phone.Files(), Texts{CardImagesFolder() + L"a.jpg"});
    EXPECT_EQ(FreeMemoryOf(L"MMC"), kCardFree - kFillingSize);

    const std::int64_t phoneFree = FreeMemoryOf(L"DEV");
    ASSERT_TRUE(Succeeded(m_transfer.Delete(CollectionOf(
        {PhoneFileItem(CardImagesFolder() + L"a.jpg", L"image/jpeg", kFillingSize)}))));
    EXPECT_EQ(FreeMemoryOf(L"MMC"), kCardFree);
    EXPECT_EQ(FreeMemoryOf(L"DEV"), phoneFree);

    // Although the phone's own memory has room.
    const Codes codes = CodesOf(SendPhoto(kFillingSize + 1));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kRemoteMemoryFull);
    EXPECT_EQ(m_phone.Files(), Texts());
}

TEST_P(StorageChoice, FailsForAStorageThatThePhoneDoesNotHave) {
    ChooseStorage(L"z");
    const Codes codes = CodesOf(SendPhoto(1));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kMemoryDriveMissing);
}

// It comes first, and has room, but no folders.
TEST_P(StorageChoice, PassesOverAStorageWithoutALocation) {
    m_phone.Alter([](phone::Description& phone) {
        phone.storages.push_back({L"DEV2", L"", LR"(F:\)", 1 << 20});
    });
    ASSERT_TRUE(Succeeded(m_transfer.Refresh()));
    ASSERT_EQ(m_transfer.Storages().Texts(config::StorageName).at(0), L"DEV2");

    ASSERT_TRUE(Succeeded(SendPhoto(1)));
    EXPECT_EQ(m_phone.Files(), Texts{CardImagesFolder() + L"a.jpg"});

    // Nor can the host choose it by its empty identifier.
    ChooseStorage(L"");
    const Codes codes = CodesOf(SendPhoto(1, L"b.jpg"));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kMemoryDriveMissing);
}

// The phone's figures and the host's may be anything; what is left after a file never wraps round.
class StorageFigures : public TransferTest {};

TEST_F(StorageFigures, AStorageWithLessThanNothingFreeHasNoRoomForAHugeFile) {
    m_phone.Alter([](phone::Description& phone) {
        phone.capability =
            R"(<Capability><General><Memory><MemType>MMC</MemType><Location>E:\</Location>)"
            R"(<Free>-4000000000000000000</Free><Used>5000000000000000000</Used></Memory>)"
            R"(<Memory><MemType>DEV</MemType><Location>C:\</Location><Free>1000000</Free>)"
            R"(<Used>0</Used></Memory></General></Capability>)";
    });
    ASSERT_TRUE(Succeeded(m_transfer.Refresh()));
    const Item photo = PcFile(L"a.jpg", "a").SetInteger(prop::Size, 6'000'000'000'000'000'000);
    const Codes codes = CodesOf(m_transfer.Send(CollectionOf({photo})));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kRemoteMemoryFull);
    EXPECT_EQ(m_phone.Files(), Texts());
}

TEST(StorageOrder, PutsTheSecondPhoneMemoryThenCardsThenThePhoneMemoryThenTheRest) {
    const Platform platform;
    phone::Description description = phone::DrivePhone();
    description.storages = {{L"DEV", L"C:\\", L"C:\\", 1 << 20},
                            {L"mmc", L"E:\\", L"E:\\", 1 << 20},
                            {L"X", L"F:\\", L"F:\\", 1 << 20},
                            {L"MMC", L"H:\\", L"H:\\", 1 << 20},
                            {L"DEV2", L"G:\\", L"G:\\", 1 << 20}};
    const phone::Phone phone(description);

    const Collection storages = OpenTransfer(phone).Storages();
    EXPECT_EQ(storages.Texts(config::StorageName), (Texts{L"DEV2", L"mmc", L"MMC", L"DEV", L"X"}));
    EXPECT_EQ(storages.Texts(config::StorageID), (Texts{L"g", L"e", L"h", L"c", L"f"}));
}

// A storage without a drive is known by its first character, a backslash, but a card that the
// phone calls "MMC", in capitals, by "m". That card keeps the case of its location.
TEST(StorageIdentity, ACardWithANameInPlaceOfADriveIsKnownByM) {
    const struct {
        const wchar_t* cardType;
        const wchar_t* cardLocation;
        Texts ids;
        Texts locations;
    } cases[] = {
        {L"MMC", L"Memory card", {L"m", L"\\"}, {LR"(\\Memory card\)", LR"(\\)"}},
        {L"mmc", LR"(\\Memory card\)", {L"\\", L"\\"}, {LR"(\\memory card\)", LR"(\\)"}},
    };
    for (const auto& [cardType, cardLocation, ids, locations] : cases) {
        const Platform platform;
        phone::Description description = phone::NamedPhone();
        description.storages.at(1).type = cardType;
        description.storages.at(1).location = cardLocation;
        const phone::Phone phone(description);

        const Collection storages = OpenTransfer(phone).Storages();
        EXPECT_EQ(storages.Texts(config::StorageID), ids) << cardType;
        EXPECT_EQ(storages.Texts(config::Location), locations) << cardType;
    }
}

// The phone calls its card "mmc", in lower case, in its capability document, but "MMC" where it
// names its media folders.
class LowerCaseCard : public TransferTest, public testing::WithParamInterface<PathKind> {
protected:
    LowerCaseCard() : TransferTest(Described(GetParam())) {}

    static phone::Description Described(PathKind kind) {
        phone::Description description =
            kind == PathKind::Drive ? phone::DrivePhone() : phone::NamedPhone();
        description.storages.at(1).type = L"mmc";
        // Only a card called "MMC" may give a name in place of its path.
        if (kind == PathKind::Named) description.storages.at(1).location = LR"(\\Memory card\)";
        return description;
    }

    std::wstring CardMusicFolder() const {
        return GetParam() == PathKind::Drive ? LR"(E:\Music\)" : LR"(\\memory card\Music\)";
    }

    std::int64_t CardFree() const {
        return m_transfer.Storages().Find(config::StorageName, L"mmc").Integer(config::FreeMemory);
    }
};

INSTANTIATE_TEST_SUITE_P(, LowerCaseCard, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(LowerCaseCard, TakesTracksIntoItsFoldersAndCountsTheirMemory) {
    const std::int64_t cardFree = CardFree();
    const Item track = PcFile(L"one.mp3", "la", L"audio/mpeg");
    ASSERT_TRUE(Succeeded(m_transfer.Send(CollectionOf({track}))));
    EXPECT_EQ(track.Text(prop::StoragePath), CardMusicFolder() + L"one.mp3");
    EXPECT_TRUE(m_phone.FindFile(CardMusicFolder() + L"one.mp3"));
    EXPECT_EQ(CardFree(), cardFree - 2);

    ASSERT_TRUE(Succeeded(m_transfer.Delete(CollectionOf({track}))));
    EXPECT_EQ(CardFree(), cardFree);
}

}  // namespace
