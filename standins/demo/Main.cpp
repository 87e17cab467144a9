/*
 * Runs the demo from COM start-up to exit code. Run creates the simulated world, and Tour leads
 * one PhoneSession through the steps, each of which calls the session and then asks the world
 * whether the result is right. Expect throws at the first mismatch, which skips the remaining
 * steps and ends in Run's handler. The order of the steps matters: the first listing supplies the
 * items used later, and the refresh expects the tracks and playlist that were sent before it.
 */
#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "standins/demo/PhoneSession.h"
#include "standins/demo/Simulation.h"
#include "standins/demo/Text.h"

// A tour of the four operations. PhoneSession does the host's work, and each step is checked
// against what the simulated phone really holds.
namespace demo {
namespace {

using namespace client;

void Expect(bool holds, const std::string& otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

// Never gives an empty item: a title that is missing ends the tour with a message that names it.
Item Titled(const Collection& items, const std::wstring& title) {
    Item item = items.Find(prop::Title, title);
    Expect(static_cast<bool>(item), Narrow(title) + " was not listed.");
    return item;
}

Transfer FindThePhone() {
    PrintHeading(L"Find the phone");
    const std::vector<Transfer> phones = FindPhones();
    // The lines below read phones[0], so an empty list has to stop here.
    Expect(phones.size() == 1, "The phone was not found. Is the component registered?");

    const Item about = phones[0].Configuration();
    PrintRow(L"phone", about.Text(config::Name) + L", model " + about.Text(config::Model) +
                           L", serial number " + about.Text(config::SerialNumber));
    for (const Item& storage : phones[0].Storages().Items()) {
        PrintRow(L"storage", storage.Text(config::StorageName) + L" at " +
                                 storage.Text(config::Location) + L"  " +
                                 SizeText(storage.Integer(config::FreeMemory)) + L" free of " +
                                 SizeText(storage.Integer(config::TotalMemory)));
    }
    return phones[0];
}

Collection ListContent(PhoneSession& session, const Simulation& world) {
    PrintHeading(L"List its content");
    Collection content = session.ListChanges();
    // ItemCount adds files and playlists, so the listing needs one entry for each of both.
    Expect(content.Items().size() == world.ItemCount(), "The list is not what the phone holds.");
    return content;
}

void FetchPhoto(PhoneSession& session, const Simulation& world, const Item& photo) {
    const std::wstring phonePath = photo.Text(prop::StoragePath);
    PrintHeading(L"Fetch a photo");
    Expect(world.IsCopyOf(session.Fetch(photo), phonePath), "The photo's bytes differ.");
    PrintHeading(L"Fetch its thumbnail");
    Expect(world.IsThumbnailOf(session.FetchThumbnail(photo), phonePath), "The thumbnail differs.");
}

void SendMusic(PhoneSession& session, const Simulation& world) {
    PrintHeading(L"Send two tracks with a playlist");
    session.SendPlaylist(L"Road trip", world.MusicOnPc());
    Expect(world.HasPlaylistOf(L"Road trip", world.MusicOnPc()), "The playlist would not play.");
}

void ListWhatIsNew(PhoneSession& session, Simulation& world) {
    PrintHeading(L"The owner takes a photo; a refresh lists only what is new");
    world.OwnerTakesPhoto(L"Sunset");
    // Two sent tracks, their playlist and the new photo. The order is free, but the number is not:
    // if Beach were listed again, five titles would stand against four and the step would fail.
    const std::vector<std::wstring> news{L"Morning", L"Open Road", L"Road trip", L"Sunset"};
    Expect(std::ranges::is_permutation(session.ListChanges().Texts(prop::Title), news),
           "The refresh did not list just the changes.");
}

void AbortLargeCopy(PhoneSession& session, const Item& video) {
    constexpr int kPercent = 30;
    PrintHeading(L"Abort a large copy");
    // The counter is not reset between steps, so only the difference belongs to this fetch.
    const std::int64_t copiedBefore = Simulation::BytesCopied();
    Expect(session.FetchAndAbort(video, kPercent) == EventType::Cancelled,
           "The fetch did not end as cancelled.");
    Expect(Simulation::BytesCopied() - copiedBefore < video.Integer(prop::Size),
           "The copy ran to its end.");
}

void DeletePhoto(PhoneSession& session, const Simulation& world, const Item& photo) {
    PrintHeading(L"Delete a photo");
    // Read before the deletion. Comparing the counts also catches a deletion that takes more than
    // the one photo.
    const std::size_t countBefore = world.ItemCount();
    session.Delete(photo);
    Expect(!world.HasFile(photo.Text(prop::StoragePath)) && world.ItemCount() == countBefore - 1,
           "The photo, and nothing else, should be gone.");
}

void Tour(Simulation& world) {
    PhoneSession session(FindThePhone());
    const Collection content = ListContent(session, world);
    FetchPhoto(session, world, Titled(content, L"Beach"));
    SendMusic(session, world);
    ListWhatIsNew(session, world);
    AbortLargeCopy(session, Titled(content, L"Concert"));
    DeletePhoto(session, world, Titled(content, L"Harbour"));
}

// The handler belongs to the whole function, so the world is already destroyed when the message is
// printed, and its clean-up runs after a failed step too.
int Run() try {
    Simulation world;
    Tour(world);
    // Tour has returned, so its session and items are gone. Were they still alive here, the audit
    // could count their objects as not released. The first finding ends the loop by throwing.
    for (const std::string& finding : Simulation::Audit()) Expect(false, finding);
    PrintHeading(L"Every step was checked against the phone, and nothing was left open.");
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "\nThe demo failed: " << error.what() << '\n';
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace demo

int main() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return EXIT_FAILURE;
    const int status = demo::Run();
    // Run's locals no longer exist here, so their COM references are given up before COM is
    // closed. A failed CoInitializeEx returns earlier, as it must not be balanced by this call.
    CoUninitialize();
    return status;
}
