#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr std::int32_t kUndefinedError = 1006;
constexpr std::int32_t kRemoteMemoryFull = 58003;

class TransferInfo : public TransferTest {
protected:
    // Binds the transfer anew, as the enumerator does.
    HRESULT Init(const Item& configuration = {}) const {
        const _bstr_t serialNumber(m_phone.SerialNumber().c_str());
        return m_transfer.As<IKFileSystemTransferInit>()->Init(serialNumber, configuration.Get());
    }
};

TEST_F(TransferInfo, PublishesItsIdentityThePhoneAndItsStorages) {
    const Item published = m_transfer.Configuration();
    const phone::Description phone = phone::DrivePhone();

    EXPECT_EQ(published.Text(config::TransferCLSID), L"{FE8E70D8-8542-450F-A1BD-56E917F9E694}");
    EXPECT_EQ(published.Text(config::TransferEnumCLSID), L"{C391D95E-6606-4B31-A2D5-0AA6EF482E77}");
    EXPECT_EQ(published.Text(config::SerialNumber), phone.serialNumber);
    EXPECT_EQ(m_transfer.UID(), phone.serialNumber + L"-fs");
    EXPECT_EQ(m_transfer.Type(), L"storage");
    EXPECT_EQ(published.Texts(config::AcceptedTypes), Texts{L"*"});
    EXPECT_EQ(m_transfer.AcceptedTypes(), Texts{L"*"});

    EXPECT_EQ(published.Text(config::ProductCode), phone.productCode);
    EXPECT_EQ(published.TypeOf(config::KCType), VT_UI4);
    EXPECT_EQ(published.Integer(config::KCType), phone.info->deviceType);
    EXPECT_EQ(published.Text(config::SoftwareVersion), L"12.0.4");
    EXPECT_EQ(published.Text(config::Manufacturer), phone.manufacturer);
    EXPECT_EQ(published.Text(config::Model), phone.info->model);
    EXPECT_EQ(m_transfer.Name(), phone.name);

    const Collection storages = m_transfer.Storages();
    EXPECT_EQ(published.TypeOf(config::NumberOfStorages), VT_UINT);
    EXPECT_EQ(published.Integer(config::NumberOfStorages), 2);
    EXPECT_EQ(storages.Texts(config::StorageID), (Texts{L"e", L"c"}));
    EXPECT_EQ(storages.Texts(config::StorageName), (Texts{L"MMC", L"DEV"}));
    std::int64_t free = 0;
    for (const Item& storage : storages.Items()) free += storage.Integer(config::FreeMemory);
    EXPECT_EQ(published.TypeOf(config::FreeMemory), VT_I8);
    EXPECT_EQ(published.Integer(config::FreeMemory), free);
}

TEST_F(TransferInfo, WritesOnlyIntoItsOwnCopyAndAddsAStarForEachInit) {
    const Item given = Item::Create().SetText(config::TransferType, L"special");
    ASSERT_EQ(Init(given), S_OK);
    EXPECT_FALSE(given.Has(config::UID));
    EXPECT_EQ(m_transfer.Type(), L"special");
    EXPECT_EQ(m_transfer.AcceptedTypes(), (Texts{L"*", L"*"}));

    given.SetText(config::Name, L"changed");
    EXPECT_EQ(m_transfer.Name(), phone::DrivePhone().name);
}

TEST_F(TransferInfo, MakesAConfigurationOfItsOwnWhenGivenNone) {
    const Item before = m_transfer.Configuration();
    ASSERT_EQ(Init(), S_OK);
    const Item made = m_transfer.Configuration();
    EXPECT_NE(made, before);
    EXPECT_EQ(m_transfer.Type(), L"storage");
    EXPECT_EQ(made.Text(config::UID), m_phone.SerialNumber() + L"-fs");
}

TEST_F(TransferInfo, DropsOnlyALeadingVersionMark) {
    const struct {
        const wchar_t* reported;
        const wchar_t* published;
    } cases[] = {
        {L"V 05.20", L"05.20"},
        {L"v 05.20", L"05.20"},
        {L"V05.20", L"V05.20"},
        {L"V", L"V"},
        {L"", L""},
    };
    for (const auto& [reported, published] : cases) {
        m_phone.Alter([&](phone::Description& d) { d.info->softwareVersion = reported; });
        ASSERT_EQ(Init(), S_OK);
        EXPECT_EQ(m_transfer.Configuration().Text(config::SoftwareVersion), published) << reported;
    }
}

TEST_F(TransferInfo, AcceptsTheTypesThatTheLastEnumWasGiven) {
    m_transfer.Configuration().SetTexts(config::AcceptedTypes, {L"image/jpeg", L"audio/mpeg"});
    ASSERT_TRUE(Succeeded(m_transfer.Enum()));
    EXPECT_EQ(m_transfer.AcceptedTypes(), (Texts{L"image/jpeg", L"audio/mpeg"}));
}

TEST_F(TransferInfo, FailsToReadAValueThatIsNoText) {
    _variant_t null;
    null.vt = VT_NULL;
    m_transfer.Configuration().Set(config::Name, null);
    BSTR name = nullptr;
    const Outcome outcome = Outcome::Of(m_transfer.As<IKTransferInfo>()->get_Name(&name));
    EXPECT_EQ(outcome.result, kErrorWithXml);
    EXPECT_EQ(outcome.errorInterface, __uuidof(IKTransferInfo));
    EXPECT_EQ(name, nullptr);
}

TEST_F(TransferInfo, ReportsAFailedRefreshAsAnErrorOfTheTransferInterface) {
    m_phone.Unplug();
    const Outcome outcome = m_transfer.Refresh();
    EXPECT_EQ(outcome.result, kErrorWithXml);
    EXPECT_EQ(outcome.errorInterface, __uuidof(IKTransfer));
    EXPECT_EQ(outcome.errorSource, L"KFileSystemTransfer.KFileSystemTransf.1");
    m_phone.Plug();
}

TEST_F(TransferInfo, FailsWithTheFailureOfAnyHostCall) {
    for (std::size_t n = 1;; ++n) {
        const HostFailure failure(n);
        const HRESULT result = Init();
        if (!failure.Happened()) {
            EXPECT_EQ(result, S_OK);
            break;
        }
        if (result == S_OK && failure.HitACreation()) continue;
        EXPECT_EQ(Outcome::Of(result).result, kErrorWithXml) << n;
    }
    EXPECT_EQ(m_transfer.Name(), phone::DrivePhone().name);
}

// Without a memory there is no room for anything, and without a media folder nowhere to put it.
TEST_F(TransferInfo, MayHaveNoStorageButNeedsAMediaFolder) {
    m_phone.Alter(
        [](phone::Description& d) { d.capability = "<Capability><General/></Capability>"; });
    ASSERT_EQ(Init(), S_OK);
    const Item published = m_transfer.Configuration();
    EXPECT_EQ(published.Integer(config::NumberOfStorages), 0);
    EXPECT_EQ(published.Integer(config::TotalMemory), 0);
    EXPECT_EQ(m_transfer.Storages().Count(), 0);
    const Codes codes = CodesOf(m_transfer.Send(CollectionOf({PcFile(L"a.jpg", "a")})));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kRemoteMemoryFull);

    m_phone.Alter([](phone::Description& d) { d.mediaFolders.clear(); });
    EXPECT_EQ(CodesOf(Outcome::Of(Init())), Codes{kUndefinedError});
}

// A storage that names no location cannot be chosen by one, but is no reason to fail.
TEST(TransferStorages, MayHaveNoLocation) {
    for (phone::Description description : {phone::DrivePhone(), phone::NamedPhone()}) {
        const Platform platform;
        description.storages.push_back({L"DEV2", L"", LR"(F:\)", 1 << 20});
        const phone::Phone phone(description);

        const Transfer transfer = OpenTransfer(phone);
        EXPECT_EQ(transfer.Storages().Texts(config::StorageID).at(0), L"") << description.name;
    }
}

// Before Init there is nothing to tell and no phone to ask.
TEST(FreshTransfer, AnswersEmptyAndCannotRefresh) {
    const Platform platform;
    const Transfer transfer(CreateObject<IKTransfer>(CLSID_KFileSystemTransfer).Get());
    EXPECT_FALSE(transfer.Configuration());
    EXPECT_EQ(transfer.Name(), L"");
    EXPECT_EQ(transfer.UID(), L"");
    EXPECT_EQ(transfer.AcceptedTypes(), Texts());
    EXPECT_EQ(transfer.Refresh().result, kErrorWithXml);
}

}  // namespace
