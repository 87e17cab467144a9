#include "standins/demo/PhoneSession.h"

#include <future>
#include <mutex>
#include <stdexcept>

#include "standins/demo/Text.h"

namespace demo {

using namespace client;

namespace {

// An error comes as XML, whose newest entry has a text for the user.
Collection Require(const Outcome& outcome) {
    if (outcome.result == kErrorWithXml) {
        throw std::runtime_error(Narrow(ErrorMessage(outcome.errorXml)));
    }
    Check(outcome.result, "The operation");
    return outcome.items;
}

// The type chooses the folder, and the size the storage that has room.
Item ItemOf(const Track& track) {
    return Item::Create()
        .SetText(prop::URI, track.file)
        .SetText(prop::Title, track.file.stem())
        .SetText(prop::ItemType, L"audio/mpeg")
        .SetInteger(prop::Size, std::filesystem::file_size(track.file))
        .SetText(prop::Artist, track.artist)
        .SetText(prop::Album, track.album);
}

}  // namespace

std::vector<Transfer> FindPhones() {
    std::vector<Transfer> phones;
    for (const CLSID& component : Enumerator::Installed()) {
        // A host that keeps the enumerator and listens to it hears of phones that come and go.
        const Enumerator enumerator(component);
        for (const Transfer& transfer : TransfersIn(Require(enumerator.GetTransfers()))) {
            phones.push_back(transfer);
        }
    }
    return phones;
}

PhoneSession::PhoneSession(const Transfer& transfer)
    : m_transfer(transfer), m_connection(transfer.Get(), [this](const Item& eventItem) {
          m_printer.Print(Event(eventItem));
      }) {}

// What was removed is not in the result: it comes as an event only, with ChangeType 2.
Collection PhoneSession::ListChanges() {
    return Require(m_transfer.Enum(kEnumUseContentAccess));
}

std::filesystem::path PhoneSession::Fetch(const Item& file) {
    return FetchWith(file, 0);
}

// A photo that has no thumbnail is fetched whole; ThumbnailOnly tells which it was.
std::filesystem::path PhoneSession::FetchThumbnail(const Item& photo) {
    return FetchWith(photo, kFetchThumbnails);
}

std::filesystem::path PhoneSession::FetchWith(const Item& file, Flags flags) {
    const Collection fetched = Require(m_transfer.Fetch(Collection::Of({file}), flags));
    if (fetched.Count() == 0) throw std::runtime_error("The file could not be fetched.");
    return fetched[0].Text(prop::URI);
}

void PhoneSession::SendPlaylist(const std::wstring& title, const std::vector<Track>& tracks) {
    const Collection items = Collection::Of({});
    // A reference describes its track. The component finds out where that went on the phone.
    const Collection references = Collection::Of({});
    for (const Track& track : tracks) {
        items.Add(ItemOf(track));
        references.Add(ItemOf(track));
    }
    items.Add(Item::Create()
                  .SetText(prop::Title, title)
                  .SetText(prop::ItemType, L"audio/mpegurl")
                  .SetCollection(prop::References, references));
    Require(m_transfer.Send(items, kSendToMusicFolder | kSendOnlyNewer));
}

EventType PhoneSession::FetchAndAbort(const Item& file, int abortAtPercent) {
    std::promise<EventType> ending;
    std::future<EventType> ended = ending.get_future();
    std::once_flag once;  // A cancelled event can come twice.
    // Abort may be called from any thread, and from inside an event. A command may not.
    const Connection watch(m_transfer.Get(), [&](const Item& eventItem) {
        const Event event(eventItem);
        if (event.type == EventType::Progress && PercentOf(event.progress) >= abortAtPercent) {
            m_transfer.Abort();
        } else if (event.IsFinal()) {
            std::call_once(once, [&] { ending.set_value(event.type); });
        }
    });

    Require(m_transfer.Fetch(Collection::Of({file}), kAsynchronous));
    return ended.get();
}

void PhoneSession::Delete(const Item& file) {
    Require(m_transfer.Delete(Collection::Of({file})));
}

}  // namespace demo
