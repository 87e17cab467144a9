/*
 * Checks how the enumerator finds phones and hands out a transfer for each: the selection by a
 * configuration item, unusable connections, errors, aggregation, a reload of the connectivity
 * software, and failed creation. The fixture sets up one phone with drive paths and one with named
 * paths before it creates the enumerator, and most tests compare the serial numbers of the
 * transfers found. Both GetTransfers and GetTransfers2 are covered, since they share their results
 * but name themselves differently in errors.
 */
#include "tests/support/OuterObject.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;
using phone::Function;

constexpr wchar_t kProgId[] = L"KFileSystemTransfer.KFileSystemTransf.1";
// One bit of a connection's state: 0x08 and 0x09 are both unusable, while 0x01 alone is usable.
constexpr DWORD kUnusable = 0x08;

// Keeps the order in which the transfers were handed out, so the comparisons check that order as
// well.
Texts SerialNumbersIn(const Outcome& outcome) {
    Texts serialNumbers;
    for (const Transfer& transfer : TransfersIn(ItemsOf(outcome))) {
        serialNumbers.push_back(transfer.Configuration().Text(config::SerialNumber));
    }
    return serialNumbers;
}

class TransferEnumerator : public ComponentTest {
protected:
    // Asks the given object for the second interface, or the fixture's enumerator if none is
    // given. An aggregate's outer object can thus be called the way its own client would.
    Outcome GetTransfers2(IUnknown* configuration, IUnknown* enumerator = nullptr) const {
        ComPtr<IKEnum> transfers;
        const auto second = Query<IKTransferEnum2>(enumerator ? enumerator : m_enumerator.Get());
        Outcome outcome = Outcome::Of(second->GetTransfers2(configuration, Missing(), &transfers));
        outcome.items = Collection(transfers.Get());
        return outcome;
    }

    phone::Phone m_first{phone::DrivePhone(L"first")};
    phone::Phone m_second{phone::NamedPhone(L"second")};
    const Texts m_both{L"first", L"second"};
    Enumerator m_enumerator{CLSID_KFileSystemTransferEnum};
};

TEST_F(TransferEnumerator, GivesEachPhoneATransferThatOutlivesIt) {
    const Collection found = ItemsOf(m_enumerator.GetTransfers());
    // Released before the transfers are used, so that they have to live and reach their phones
    // without the enumerator.
    m_enumerator.Release();

    ASSERT_EQ(found.Count(), 2);
    EXPECT_EQ(found.Element(0).vt, VT_UNKNOWN);
    const std::vector<Transfer> transfers = TransfersIn(found);
    EXPECT_EQ(transfers[0].UID(), L"first-fs");
    EXPECT_EQ(transfers[0].Name(), phone::DrivePhone().name);
    EXPECT_EQ(transfers[0].Storages().Texts(config::Location), (Texts{L"e:\\", L"c:\\"}));
    EXPECT_EQ(transfers[1].UID(), L"second-fs");
    EXPECT_EQ(transfers[1].Name(), phone::NamedPhone().name);
    for (const Transfer& transfer : transfers) {
        EXPECT_TRUE(Succeeded(transfer.Refresh()));
        EXPECT_EQ(transfer.Type(), L"storage");
        EXPECT_EQ(transfer.Storages().Texts(config::StorageName), (Texts{L"MMC", L"DEV"}));
    }
}

// A serial number is compared as a whole and without regard to case, so SECOND matches and sec
// does not; a transfer type must match in case too. An empty text selects every phone, but a
// number where a text belongs selects none.
TEST_F(TransferEnumerator, SelectsPhonesByTheConfigurationItem) {
    const struct {
        Property property;
        _variant_t value;
        Texts selected;
    } cases[] = {
        {config::SerialNumber, L"SECOND", {L"second"}},
        {config::SerialNumber, L"sec", {}},
        {config::SerialNumber, 17L, {}},
        {config::SerialNumber, L"", m_both},
        {config::TransferType, L"storage", m_both},
        {config::TransferType, L"Storage", {}},
        {config::TransferType, L"", m_both},
        {config::TransferCLSID, L"C391D95E-6606-4B31-A2D5-0AA6EF482E77", m_both},
        {config::TransferCLSID, L"", m_both},
    };
    for (const auto& [property, value, selected] : cases) {
        SCOPED_TRACE(testing::Message() << property.name << '=' << _bstr_t(value).GetBSTR());
        // Each call gets an item of its own, because a matching call writes the transfer type into
        // the item it was given, and the second call would then start from a changed one.
        EXPECT_EQ(SerialNumbersIn(m_enumerator.GetTransfers(Item::Create().Set(property, value))),
                  selected);
        EXPECT_EQ(SerialNumbersIn(GetTransfers2(Item::Create().Set(property, value).Get())),
                  selected);
    }
    // What is no item counts as no configuration.
    EXPECT_EQ(SerialNumbersIn(GetTransfers2(Collection::Of({}).Get())), m_both);
}

TEST_F(TransferEnumerator, WritesTheTransferTypeIntoTheCallersItemWhenAPhoneMatches) {
    const Item request = Item::Create().SetText(config::SerialNumber, L"third");
    EXPECT_TRUE(Succeeded(m_enumerator.GetTransfers(request)));
    // No phone has this serial number, so nothing matched and the caller's item is left as it was.
    EXPECT_FALSE(request.Has(config::TransferType));

    // Without the serial number both phones match, and the target storage is handed on to the
    // transfers' configuration.
    request.Remove(config::SerialNumber).SetText(config::TargetStorageID, L"e");
    const auto transfers = TransfersIn(ItemsOf(m_enumerator.GetTransfers(request)));
    EXPECT_EQ(request.Text(config::TransferType), L"storage");
    EXPECT_EQ(transfers.at(1).Configuration().Text(config::TargetStorageID), L"e");
}

TEST_F(TransferEnumerator, SkipsAPhoneWithoutAUsableConnection) {
    const std::pair<std::vector<phone::Connection>, Texts> cases[] = {
        {{}, {L"second"}},
        {{{.state = kUnusable}, {.state = kUnusable | 1}}, {L"second"}},
        {{{.state = kUnusable}, {.state = 1}}, m_both},
    };
    for (const auto& entry : cases) {
        m_first.Alter([&](phone::Description& first) { first.connections = entry.first; });
        EXPECT_EQ(SerialNumbersIn(m_enumerator.GetTransfers()), entry.second);
    }
}

TEST_F(TransferEnumerator, RefusesAClassIdThatIsNoGuidBeforeItLooksAtAPhone) {
    // Creating the enumerator has called the phone already, so the count starts again here.
    phone::ResetCounts();
    const Outcome outcome =
        m_enumerator.GetTransfers(Item::Create().SetText(config::TransferCLSID, L"<no GUID>"));
    EXPECT_EQ(CodesOf(outcome), Codes{CO_E_CLASSSTRING});
    EXPECT_EQ(phone::CallCount(), 0U);
}

TEST_F(TransferEnumerator, FailsAsAWholeWithTheErrorOfOnePhone) {
    // The first phone opens and the second fails. The transfer that was ready is not handed out
    // either: the caller gets an error and no collection.
    phone::Fail(phone::Nth(2, Function::TELAOpenFS), kTelaConnectionLost);
    const Outcome outcome = m_enumerator.GetTransfers();

    EXPECT_EQ(outcome.result, kErrorWithXml);
    EXPECT_FALSE(outcome.items);
    EXPECT_EQ(outcome.errorSource, kProgId);
    EXPECT_EQ(outcome.errorInterface, __uuidof(IKTransferEnum));
    EXPECT_EQ(ApiCodeOf(outcome.errorXml), kTelaConnectionLost);
    const Texts trace = AttributesOf(outcome.errorXml, L"sourcefunction");
    ASSERT_GE(trace.size(), 2U);
    // The trace runs from the inside out, so its last two entries are the transfer's
    // initialisation and the method that was called.
    EXPECT_EQ(Texts(trace.end() - 2, trace.end()),
              (Texts{L"CKFileSystemTransfer::Init", L"CKFileSystemTransferEnum::GetTransfers"}));
    EXPECT_EQ(AttributesOf(outcome.errorXml, L"sourcefile").back(), L"KFileSystemTransferEnum");

    // The failure was meant for one call only, and the enumerator must work again without being
    // created anew.
    EXPECT_EQ(SerialNumbersIn(m_enumerator.GetTransfers()), m_both);
}

TEST_F(TransferEnumerator, PassesAnErrorOnThroughGetTransfers2) {
    phone::Fail(phone::Next(Function::TELAOpenFS), kTelaConnectionLost);
    const Outcome outcome = GetTransfers2(nullptr);

    EXPECT_EQ(outcome.result, kErrorWithXml);
    // The error names the interface that the caller used, and the trace ends with GetTransfers2,
    // with no entry for GetTransfers in between.
    EXPECT_EQ(outcome.errorInterface, __uuidof(IKTransferEnum2));
    EXPECT_EQ(ApiCodeOf(outcome.errorXml), kTelaConnectionLost);
    const Texts trace = AttributesOf(outcome.errorXml, L"sourcefunction");
    ASSERT_GE(trace.size(), 2U);
    EXPECT_EQ(Texts(trace.end() - 2, trace.end()),
              (Texts{L"CKFileSystemTransfer::Init", L"CKFileSystemTransferEnum::GetTransfers2"}));
}

TEST_F(TransferEnumerator, ListsThroughGetTransfers2OfAnAggregateThatPassesOnlyThatInterface) {
    OuterObject outer;
    // The outer object passes on a query for this interface alone, so the method cannot count on
    // reaching another interface of its own object through it.
    outer.onlyPassed = __uuidof(IKTransferEnum2);
    ASSERT_EQ(CoCreateInstance(CLSID_KFileSystemTransferEnum, &outer, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(&outer.inner)),
              S_OK);
    EXPECT_EQ(SerialNumbersIn(GetTransfers2(nullptr, &outer)), m_both);
    outer.Destroy();
}

// A newcomer's handles may have the numbers of the old ones.
TEST_F(TransferEnumerator, ItAndItsTransfersWorkAgainAfterAReleaseAndReload) {
    phone::NumberHandlesAfresh();
    const std::vector<Transfer> kept = TransfersIn(ItemsOf(m_enumerator.GetTransfers()));
    const auto commands = [](const Transfer& transfer) {
        EXPECT_TRUE(Succeeded(transfer.Enum()));
        EXPECT_TRUE(Succeeded(transfer.Enum(kEnumTargetFoldersOnly)));
        EXPECT_TRUE(Succeeded(transfer.Refresh()));
    };
    // Used once before the reload, so that the kept transfers hold handles that are stale
    // afterwards.
    for (const Transfer& transfer : kept) commands(transfer);
    ASSERT_TRUE(phone::Release());
    ASSERT_TRUE(phone::Reload());

    const std::vector<Transfer> newcomers = TransfersIn(ItemsOf(m_enumerator.GetTransfers()));
    EXPECT_EQ(newcomers.size(), 2U);
    for (const Transfer& transfer : newcomers) commands(transfer);
    // The kept transfers run after the newcomers have opened theirs, and the newcomers run once
    // more after that. A kept transfer that used or closed an old handle by its number would
    // disturb a newcomer, and the last round would show it.
    for (const Transfer& transfer : kept) commands(transfer);
    for (const Transfer& transfer : newcomers) commands(transfer);
}

TEST_F(TransferEnumerator, HasOneCapabilityAndIgnoresTheLastCall) {
    for (const LONG capability : {-1, 0, 1, 2}) {
        // 7 is neither VARIANT_TRUE, which is -1, nor VARIANT_FALSE, so an output that was not
        // written would be noticed.
        VARIANT_BOOL supported = 7;
        EXPECT_EQ(m_enumerator.Get()->QueryCapability(capability, &supported), S_OK);
        EXPECT_EQ(supported, capability == 1 ? VARIANT_TRUE : VARIANT_FALSE) << capability;
    }
    EXPECT_EQ(Query<IKTransferEnum2>(m_enumerator.Get())->IgnoredEnum2Call(1, 2, 3, 4), S_OK);
}

TEST_F(TransferEnumerator, RefusesANullOutPointerBeforeItDoesAnything) {
    const auto second = Query<IKTransferEnum2>(m_enumerator.Get());
    // The query for the second interface comes before this, so that only the three refused calls
    // can count.
    phone::ResetCounts();

    EXPECT_EQ(m_enumerator.Get()->GetTransfers(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(m_enumerator.Get()->QueryCapability(1, nullptr), E_POINTER);
    EXPECT_EQ(second->GetTransfers2(nullptr, Missing(), nullptr), E_POINTER);
    EXPECT_EQ(phone::CallCount() + host::CallCount(), 0U);
}

// Also in the transfers that it initialises; none is handed out then.
TEST_F(TransferEnumerator, FailsWithTheFailureOfAnyHostCall) {
    // Fails the first host call in one run, the second in the next and so on. The loop ends with
    // the run that makes fewer than n calls, in which the failure did not happen and both phones
    // must be found.
    for (std::size_t n = 1;; ++n) {
        const HostFailure failure(n);
        const Outcome outcome = m_enumerator.GetTransfers();
        if (!failure.Happened()) {
            // The failure is still waiting for its call here, and reading the serial numbers makes
            // host calls too.
            const host::Unsteered ownCalls;
            EXPECT_EQ(SerialNumbersIn(outcome), m_both);
            break;
        }
        // A failed creation of an item may be got over, in which case the run succeeds and there
        // is nothing more to check. Any other failure must come back as an error without a
        // collection.
        if (outcome.result == S_OK && failure.HitACreation()) continue;
        EXPECT_EQ(outcome.result, kErrorWithXml) << n;
        EXPECT_FALSE(outcome.items) << n;
    }
}

// The pointer lets go of the object on return, so a success leaves no enumerator behind either.
HRESULT TryToCreateEnumerator() {
    ComPtr<IUnknown> enumerator;
    return CoCreateInstance(CLSID_KFileSystemTransferEnum, nullptr, CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(&enumerator));
}

TEST(EnumeratorCreation, FailsWithoutConnectivitySoftware) {
    // Only the host and the component are set up here, without the connectivity software that
    // Platform or a phone would bring.
    const InstalledHost host;
    const RegisteredServer component(kComponentName);
    EXPECT_EQ(TryToCreateEnumerator(), E_FAIL);
    // The failed attempt must leave no reference that keeps the component loaded.
    EXPECT_EQ(component.CanUnloadNow(), S_OK);
}

TEST(EnumeratorCreation, FailsWhenItCannotListenAndLeavesNothingOpen) {
    const Platform platform;
    // Registration is the step that fails, and the API's own code is not passed on: the caller
    // sees a plain E_FAIL, the same as without the software.
    phone::Fail(phone::Next(Function::TELARegisterDMNotifyIF), kTelaConnectionLost);
    EXPECT_EQ(TryToCreateEnumerator(), E_FAIL);
}

}  // namespace
