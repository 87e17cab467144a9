#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr DWORD kBlockSize = 1000;

phone::Description PhoneOfSmallBlocks() {
    phone::Description description = phone::DrivePhone();
    description.blockSize = kBlockSize;
    return description;
}

class TransferEvents : public TransferTest {
protected:
    TransferEvents() : TransferTest(PhoneOfSmallBlocks()) {}

    // The types of an event's properties, by name.
    static std::map<std::wstring, VARTYPE> TypesOf(const Event& event) {
        std::map<std::wstring, VARTYPE> types;
        for (const Property property :
             {event::Method, event::EventType, event::ItemStatus, event::Item, event::ErrorXML,
              event::SerialNumber, event::Done, event::DoneItemCount}) {
            if (event.properties.Has(property))
                types[property.name] = event.properties.TypeOf(property);
        }
        return types;
    }
};

// While a file is copied its bytes count; once it is done, the whole item does.
TEST_F(TransferEvents, CountTheBytesOfEachCopyAndThenOfTheFinishedItem) {
    const Collection photos = CollectionOf(
        {PcFile(L"a.jpg", std::string(1000, 'a')), PcFile(L"b.jpg", std::string(3000, 'b'))});
    ASSERT_TRUE(Succeeded(m_transfer.Send(photos)));

    EXPECT_EQ(m_events.ReportsAndProgress(),
              (Triples{Progressed(Method::Send), kSent, Progressed(Method::Send),
                       Progressed(Method::Send), Progressed(Method::Send), Progressed(Method::Send),
                       kSent, Progressed(Method::Send), Completed(Method::Send)}));
    EXPECT_EQ(m_events.Progress(), (std::vector<Progress>{{1000, 4000, 1000, 1000, 0, 2},
                                                          {1000, 4000, 1000, 1000, 1, 2},
                                                          {2000, 4000, 1000, 3000, 1, 2},
                                                          {3000, 4000, 2000, 3000, 1, 2},
                                                          {4000, 4000, 3000, 3000, 1, 2},
                                                          {4000, 4000, 3000, 3000, 2, 2}}));
    std::vector<Item> concerned;
    for (const Event& event : m_events.All()) {
        if (event.type == EventType::Progress && event.properties.Has(event::Item)) {
            concerned.push_back(event.item);
        }
    }
    EXPECT_EQ(concerned, photos.Items());
}

// A finished item without a size still moves the count; an empty file does not.
TEST_F(TransferEvents, CountAnItemWithoutASizeAsOneAndAnEmptyFileAsNothing) {
    const Collection photos =
        CollectionOf({PcFile(L"a.jpg", "abc").Remove(prop::Size), PcFile(L"b.jpg", "")});
    ASSERT_TRUE(Succeeded(m_transfer.Send(photos)));
    EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSent, Completed(Method::Send)}));
    EXPECT_EQ(m_events.Progress(),
              (std::vector<Progress>{{3, 0, 3, 3, 0, 2}, {1, 0, 0, 0, 1, 2}, {1, 0, 0, 0, 2, 2}}));
}

TEST_F(TransferEvents, CountEachDeletionAsOne) {
    const Collection files = CollectionOf({PhoneFileItem(LR"(C:\Data\Images\a.jpg)", L"", 500),
                                           PhoneFileItem(LR"(C:\Data\Images\b.jpg)"),
                                           PhoneFileItem(LR"(C:\Data\Images\c.jpg)")});
    ASSERT_TRUE(Succeeded(m_transfer.Delete(files)));

    EXPECT_EQ(m_events.Progress(),
              (std::vector<Progress>{{1, 3, 0, 0, 1, 3}, {2, 3, 0, 0, 2, 3}, {3, 3, 0, 0, 3, 3}}));
    for (const Event& event : m_events.All()) {
        if (event.type == EventType::Progress) {
            EXPECT_FALSE(event.properties.Has(event::Item));
        }
    }
}

TEST_F(TransferEvents, CarryTheirPropertiesInTheirOwnTypes) {
    m_phone.AddFile(LR"(C:\Data\Images\a.jpg)");
    ASSERT_TRUE(Succeeded(m_transfer.Enum()));
    phone::Fail(phone::Next(phone::Function::TELAGetFolderInfo), kTelaConnectionLost);
    EXPECT_EQ(m_transfer.Enum().result, kErrorWithXml);

    using Types = std::map<std::wstring, VARTYPE>;
    const Types progress{{L"Method", VT_I4},
                         {L"EventType", VT_I4},
                         {L"SerialNumber", VT_BSTR},
                         {L"Done", VT_I8},
                         {L"DoneItemCount", VT_I8}};
    std::map<EventType, Types> typesByEvent;
    for (const Event& event : m_events.All()) typesByEvent[event.type] = TypesOf(event);
    EXPECT_EQ(typesByEvent[EventType::Progress], progress);
    EXPECT_EQ(typesByEvent[EventType::ItemReceived], (Types{{L"Method", VT_I4},
                                                            {L"EventType", VT_I4},
                                                            {L"ItemStatus", VT_I4},
                                                            {L"Item", VT_UNKNOWN}}));
    EXPECT_EQ(typesByEvent[EventType::Completed],
              (Types{{L"Method", VT_I4}, {L"EventType", VT_I4}, {L"Item", VT_UNKNOWN}}));
    EXPECT_EQ(typesByEvent[EventType::Error],
              (Types{{L"Method", VT_I4}, {L"EventType", VT_I4}, {L"ErrorXML", VT_BSTR}}));
    EXPECT_EQ(ApiCodeOf(m_events.Last().errorXml), kTelaConnectionLost);

    const Event completed = m_events.All().at(m_events.All().size() - 2);
    ASSERT_EQ(completed.type, EventType::Completed);
    EXPECT_FALSE(completed.item);
}

// The failure stays inside the report of the copy's state, which answers the API with an error;
// the copy goes on.
TEST_F(TransferEvents, AreLostForTheStateOfACopyThatTheHostRefuses) {
    auto copying = std::make_shared<std::atomic<bool>>(false);
    auto sink = std::make_shared<IVOLAPINotify*>(nullptr);
    auto answer = std::make_shared<TelaResult>(kTelaOk);
    phone::Intercept(phone::Next(phone::Function::TELARegisterFSNotifyIF),
                     [sink](const phone::Call& call) {
                         *sink = call.Argument<IVOLAPINotify*>(2);
                         return std::optional<TelaResult>();
                     });
    phone::Intercept(phone::Next(phone::Function::TELACopyFile),
                     [copying, sink, answer](const phone::Call&) {
                         *copying = true;
                         *answer = (*sink)->OnFSOperationState(kTelaStateCopying, 0, 1, 3);
                         return std::optional<TelaResult>();
                     });
    phone::Amend(phone::Next(phone::Function::TELACopyFile),
                 [copying](const phone::Call&) { *copying = false; });
    const host::Interception refusal(host::Method::AddValue, [copying](const host::Call&) {
        return *copying ? E_OUTOFMEMORY : S_OK;
    });

    ASSERT_TRUE(Succeeded(m_transfer.Send(CollectionOf({PcFile(L"a.jpg", "abc")}))));
    EXPECT_EQ(m_events.ReportsAndProgress(),
              (Triples{kSent, Progressed(Method::Send), Completed(Method::Send)}));
    EXPECT_EQ(m_phone.BytesOf(LR"(E:\Images\a.jpg)"), "abc");
    EXPECT_EQ(*answer, kTelaUnknownError);
}

// Hosts expect a cancelled event at the start of a command that was aborted before it began.
TEST_F(TransferEvents, TellOfAnEarlyAbortTwice) {
    const Collection none = CollectionOf({});
    bool aborted = false;
    {
        // The command counts its input just before it starts its worker.
        const host::Interception abort(host::Method::GetCount, [&](const host::Call&) {
            if (!std::exchange(aborted, true)) m_transfer.Abort();
            return S_OK;
        });
        EXPECT_EQ(m_transfer.Delete(none).result, E_ABORT);
    }
    ASSERT_TRUE(m_events.WaitFor(Cancelled(Method::Delete), 2));
    EXPECT_EQ(m_events.Reports(), (Triples{Cancelled(Method::Delete), Cancelled(Method::Delete)}));
}

}  // namespace
