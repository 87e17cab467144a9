#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr std::int32_t kMemoryDriveMissing = 58002;
constexpr std::int32_t kRemoteMemoryFull = 58003;
constexpr std::int64_t kCardFree = 5000;

// The card comes first, and leaves exactly the margin for a file of this size.
constexpr int kFillingSize = 4000;

class StorageChoice : public TransferTest {
protected:
    StorageChoice() {
        m_phone.SetFreeMemory(L"MMC", kCardFree);
        EXPECT_TRUE(Succeeded(m_transfer.Refresh()));
    }

    Outcome SendPhoto(int size, const std::wstring& name = L"a.jpg") const {
        return m_transfer.Send(CollectionOf({PcFile(name, std::string(size, 'x'))}));
    }

    Item Card() const { return m_transfer.Storages().Find(config::StorageName, L"MMC"); }

    void ChooseStorage(const std::wstring& id) const {
        m_transfer.Configuration().SetText(config::TargetStorageID, id);
    }
};

TEST_F(StorageChoice, TakesTheFirstStorageThatHasMoreThanTheMarginLeft) {
    ASSERT_TRUE(Succeeded(SendPhoto(kFillingSize)));
    EXPECT_EQ(m_phone.Files(), Texts{LR"(C:\Data\Images\a.jpg)"});
    EXPECT_EQ(Card().Integer(config::FreeMemory), kCardFree);

    ASSERT_TRUE(Succeeded(SendPhoto(kFillingSize - 1, L"b.jpg")));
    EXPECT_TRUE(m_phone.FindFile(LR"(E:\Images\b.jpg)"));
    EXPECT_EQ(Card().Integer(config::FreeMemory), kCardFree - kFillingSize + 1);
}

TEST_F(StorageChoice, FillsTheChosenStorageUpToTheMarginAndNoFurther) {
    ChooseStorage(L"E");
    ASSERT_TRUE(Succeeded(SendPhoto(kFillingSize)));
    EXPECT_EQ(m_phone.Files(), Texts{LR"(E:\Images\a.jpg)"});
    EXPECT_EQ(Card().Integer(config::FreeMemory), kCardFree - kFillingSize);

    ASSERT_TRUE(Succeeded(m_transfer.Delete(
        CollectionOf({PhoneFileItem(LR"(E:\Images\a.jpg)", L"image/jpeg", kFillingSize)}))));
    EXPECT_EQ(Card().Integer(config::FreeMemory), kCardFree);

    // Although the phone's own memory has room.
    const Codes codes = CodesOf(SendPhoto(kFillingSize + 1));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kRemoteMemoryFull);
    EXPECT_EQ(m_phone.Files(), Texts());
}

TEST_F(StorageChoice, FailsForAStorageThatThePhoneDoesNotHave) {
    ChooseStorage(L"z");
    const Codes codes = CodesOf(SendPhoto(1));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kMemoryDriveMissing);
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

}  // namespace
