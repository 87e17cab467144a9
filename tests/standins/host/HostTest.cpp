#include <thread>

#include <gtest/gtest.h>

#include "standins/client/Listener.h"
#include "tests/support/Signal.h"
#include "tests/support/host/InstalledHost.h"

namespace {

using namespace client;
using Texts = std::vector<std::wstring>;

class HostStandIn : public testing::Test {
protected:
    static Item Titled(const std::wstring& title) {
        return Item::Create().SetText(prop::Title, title);
    }

    static ComPtr<IKItemProperties> BagOf(const Item& item) {
        ComPtr<IKItemProperties> bag;
        EXPECT_EQ(item.Get()->GetProperties(&bag), S_OK);
        return bag;
    }

    InstalledHost m_host;
};

TEST_F(HostStandIn, KeepsPropertiesByNameAndNamespaceAndClonesThem) {
    const Item item = Titled(L"first").SetText({L"Title", RDS_NS}, L"other");
    item.SetBytes(prop::ThumbnailData, "abc").SetTexts(config::AcceptedTypes, {L"a", L"b"});
    ComPtr<IKItem> copy;
    ASSERT_EQ(item.Get()->Clone(Missing(), &copy), S_OK);
    // The clone was taken before this line, so it must keep the old text and bytes. The integer
    // replaces the text under the same name, while the Title of the other namespace stays.
    item.SetInteger(prop::Title, 2).Remove(prop::ThumbnailData);

    EXPECT_EQ(item.TypeOf(prop::Title), VT_I8);
    EXPECT_EQ(item.Text({L"Title", RDS_NS}), L"other");
    EXPECT_EQ(item.Texts(config::AcceptedTypes), (Texts{L"a", L"b"}));
    EXPECT_FALSE(item.Has(prop::ThumbnailData));
    EXPECT_EQ(item.TypeOf(prop::ThumbnailData), VT_EMPTY);
    EXPECT_EQ(Item(copy.Get()).Text(prop::Title), L"first");
    EXPECT_EQ(Item(copy.Get()).Bytes(prop::ThumbnailData), "abc");
}

TEST_F(HostStandIn, KeepsACollectionInOrder) {
    const Collection items = Collection::Of({Titled(L"a"), Titled(L"b")});
    const Item c = Titled(L"c");

    // [a, b] appended to itself gives [a, b, a, b]; removing index 0 leaves [b, a, b]; putting c
    // at index 2 ends with [b, a, c].
    EXPECT_EQ(items.Get()->Append(items.Get()), S_OK);
    EXPECT_EQ(items.Get()->Remove(_variant_t(0)), S_OK);
    EXPECT_EQ(items.Get()->PutItem(_variant_t(2), _variant_t(static_cast<IDispatch*>(c.Get()))),
              S_OK);

    EXPECT_EQ(items.Texts(prop::Title), (Texts{L"b", L"a", L"c"}));
    EXPECT_EQ(items.Find(prop::Title, L"c"), c);
    EXPECT_FALSE(items.Find(prop::Title, L"C"));
}

TEST_F(HostStandIn, RefusesAndComplainsOfEveryMisuse) {
    const Item item = Titled(L"a");
    const Collection items = Collection::Of({item});
    const ComPtr<IKItemProperties> bag = BagOf(item);
    const auto dispatcher = CreateObject<IKEventDispatcher>(__uuidof(_KEventDispatcher));
    // The temporary collection dies at the end of this statement, so the raw pointer outlives the
    // last reference, as two of the misuses below need.
    IKEnum* const released = Collection::Of({}).Get();
    const _bstr_t title(L"Title");
    const _bstr_t ns(VRX_NS);
    // A BSTR carries its length in bytes in the four bytes before its text. Here they hold 2,
    // while the five characters take 10 bytes, so the host can tell that this is no BSTR.
    struct {
        DWORD notALength = 2;
        wchar_t text[6] = L"Title";
    } plain;
    _variant_t value;

    // Pairs a part of the expected complaint with the call that provokes it. Release returns a
    // count and no HRESULT, so its entry turns 0 into E_FAIL to meet the same check as the others.
    const std::pair<const char*, std::function<HRESULT()>> misuses[] = {
        {"reserved slot", [&] { return bag->Reserved12(); }},
        {"length prefix", [&] { return bag->GetValue(plain.text, ns, &value); }},
        {"exists already", [&] { return bag->AddValue(value, title, ns); }},
        {"not VT_INT", [&] { return items.Get()->GetItem(_variant_t(0L), &value); }},
        {"out of range", [&] { return items.Get()->Remove(_variant_t(1)); }},
        {"missing-argument", [&] { return items.Get()->Add(value, _variant_t()); }},
        {"not VT_UNKNOWN", [&] { return dispatcher->DispatchEvent(value); }},
        {"call after the last release", [&] { return released->Clear(); }},
        {"Release after", [&] { return released->Release() == 0 ? E_FAIL : S_OK; }},
    };
    for (const auto& [complaint, misuse] : misuses) {
        EXPECT_TRUE(FAILED(misuse())) << complaint;
        const std::vector<std::string> complaints = host::TakeComplaints();
        ASSERT_EQ(complaints.size(), 1) << complaint;
        EXPECT_NE(complaints[0].find(complaint), std::string::npos) << complaints[0];
    }
}

TEST_F(HostStandIn, FailsTheNthCallOnceAndPassesOverUnsteeredCalls) {
    const Collection items = Collection::Of({});
    host::Reset();
    // Append is the first steered call and the Add in the block is passed over, so Clear is the
    // second and fails without emptying the collection.
    host::FailNthCall(2, E_ACCESSDENIED);

    EXPECT_EQ(items.Get()->Append(items.Get()), S_OK);
    {
        const host::Unsteered ownCalls;
        items.Add(Titled(L"a"));
    }
    EXPECT_TRUE(host::IsFailurePending());
    EXPECT_EQ(items.Get()->Clear(), E_ACCESSDENIED);

    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(host::CallCount(), 3);
    EXPECT_EQ(host::CallCount(host::Method::Clear), 1);
    // The collection and the item that it keeps alive.
    EXPECT_EQ(host::LiveObjects(), 2);
}

TEST_F(HostStandIn, HoldsAndFailsOnlyTheInterceptedCall) {
    const Item item = Titled(L"a");
    const Signal held;
    const Signal go;
    const host::Interception hold(host::Method::SetValue, L"Title", [&](const host::Call&) {
        held.Set();
        // If the wait gives up, no error is raised and the EXPECT_THROW in the writer reports it.
        return go.Wait() ? E_ACCESSDENIED : S_OK;
    });
    // Declared last, so that an early return joins the thread before the interception and the
    // signals it uses are destroyed.
    std::jthread writer([&] { EXPECT_THROW(item.SetText(prop::Title, L"b"), ComError); });

    ASSERT_TRUE(held.Wait());
    item.SetText(prop::Album, item.Text(prop::Title));
    go.Set();
    writer.join();

    EXPECT_EQ(item.Text(prop::Title), L"a");
    EXPECT_EQ(item.Text(prop::Album), L"a");
}

TEST_F(HostStandIn, LetsAListenerRemoveItselfAndReleaseTheDispatcher) {
    auto dispatcher = CreateObject<IKEventDispatcher>(__uuidof(_KEventDispatcher));
    Texts heard;
    const auto hear = [&](const Item& event) { heard.push_back(event.Text(prop::Title)); };
    // Drops the test's reference to the dispatcher while DispatchEvent is still running, so the
    // dispatcher has to stay alive until that call is done.
    const auto letGo = [&](const Item&) {
        EXPECT_EQ(dispatcher->RemoveListener(1), S_OK);
        dispatcher.Reset();
    };
    ASSERT_EQ(dispatcher->AddListener(Listener::Create(letGo).Get(), 1), S_OK);
    ASSERT_EQ(dispatcher->AddListener(Listener::Create(hear).Get(), 2), S_OK);
    ASSERT_EQ(dispatcher->AddListener(Listener::Create(hear).Get(), 3), S_OK);
    ASSERT_EQ(dispatcher->RemoveListener(3), S_OK);

    EXPECT_EQ(dispatcher->DispatchEvent(_variant_t(static_cast<IUnknown*>(Titled(L"a").Get()))),
              S_OK);

    EXPECT_EQ(heard, Texts{L"a"});
    EXPECT_EQ(host::LiveObjects(), 0);
}

TEST_F(HostStandIn, IsUsedDirectlyFromEveryApartmentAtOnce) {
    constexpr int kRounds = 5000;
    const Item item = Titled(L"a");
    const Collection items = Collection::Of({});
    const auto work = [&] {
        for (int round = 0; round < kRounds; ++round) {
            items.Add(item.SetText(prop::Album, item.Text(prop::Title)).Remove(prop::Album));
        }
    };
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(__uuidof(IKItem), item.Get(), &stream), S_OK);

    std::thread other([&] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        ComPtr<IKItem> arrived;
        EXPECT_EQ(CoGetInterfaceAndReleaseStream(stream, IID_PPV_ARGS(&arrived)), S_OK);
        // The same address means that no proxy stands between the apartments: this thread calls
        // the object itself.
        EXPECT_EQ(arrived.Get(), item.Get());
        // Released here because the pointer's own destructor would run after CoUninitialize.
        arrived.Reset();
        work();
        CoUninitialize();
    });
    work();
    other.join();

    EXPECT_EQ(items.Count(), 2 * kRounds);
}

TEST_F(HostStandIn, RegistersItsThreeTypeLibraries) {
    for (const wchar_t* const text :
         {L"{60022071-F4AD-40B1-86A9-23968A931C95}", L"{68662F5E-1BA0-4AA5-9512-24B145115222}",
          L"{9EAF539D-0DDB-48D1-B8F7-E1A9866837D0}"}) {
        GUID id;
        ASSERT_EQ(IIDFromString(text, &id), S_OK);
        ComPtr<ITypeLib> library;
        EXPECT_EQ(LoadRegTypeLib(id, 1, 0, 0, &library), S_OK) << text;
    }
}

}  // namespace
