#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "standins/client/Event.h"
#include "standins/client/Listener.h"
#include "standins/client/Transfer.h"
#include "standins/demo/EventPrinter.h"

// How a host uses the component: the part of the demo to copy from. It knows only COM, and needs a
// thread of the multithreaded apartment.
namespace demo {

// A transfer for each connected phone, from every component that is installed.
std::vector<client::Transfer> FindPhones();

struct Track {
    std::filesystem::path file;
    std::wstring artist;
    std::wstring album;
};

// Works with one phone and prints its events. An operation that fails throws its message. A single
// file that fails does not fail its operation: only its event tells.
class PhoneSession {
public:
    explicit PhoneSession(const client::Transfer& transfer);

    // The first time everything on the phone, and from then on what was added or changed.
    client::Collection ListChanges();

    // These give the copy on the PC. It is the host's to move or delete.
    std::filesystem::path Fetch(const client::Item& file);
    std::filesystem::path FetchThumbnail(const client::Item& photo);

    void SendPlaylist(const std::wstring& title, const std::vector<Track>& tracks);

    // Fetches in the background and aborts on the way. Gives the type of the final event.
    client::EventType FetchAndAbort(const client::Item& file, int abortAtPercent);

    void Delete(const client::Item& file);

private:
    std::filesystem::path FetchWith(const client::Item& file, client::Flags flags);

    client::Transfer m_transfer;
    EventPrinter m_printer;
    // Last, so that no event meets a member that is gone.
    client::Connection m_connection;
};

}  // namespace demo
