#pragma once

#include <filesystem>
#include <string>

#include "standins/client/Listener.h"
#include "standins/client/Transfer.h"
#include "standins/phone/Phone.h"
#include "standins/phone/Software.h"

namespace bench {

// What one line of the benchmark runs on: the connectivity software, one phone, a temporary folder
// of its own, and the product's transfer for that phone with a host that listens to it. Nothing
// here is timed. It takes away what the work leaves on the PC.
class Scene {
public:
    explicit Scene(phone::Description description = phone::DrivePhone());
    ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    phone::Phone& Phone() { return m_phone; }
    const phone::Phone& Phone() const { return m_phone; }
    const client::Transfer& Transfer() const { return m_transfer; }
    // The product fetches into FileSystemTemp below it.
    const std::filesystem::path& Folder() const { return m_folder; }
    // The record of the last Enum through content access, which the product wrote, and which
    // makes the next one read the change log from where that one ended. Empty when there is none.
    std::wstring RefreshRecord() const;
    void WriteRefreshRecord(const std::wstring& record) const;
    void DeleteRefreshRecord() const;
    // The transfer holds the result of its last operation until the next one begins.
    void DropResult() const;

private:
    const std::wstring m_formerTemp;
    std::filesystem::path m_folder;
    phone::Installation m_software;
    phone::Phone m_phone;
    client::Transfer m_transfer;
    // Last, so that no event meets a member that is gone.
    client::Connection m_connection;
};

// The product's transfer for the phone, found as a host finds it.
client::Transfer TransferOf(const phone::Phone& phone);

// The items of a successful call; otherwise throws what the error says.
client::Collection Require(const client::Outcome& outcome);

// Throws unless it holds: the product did the wrong thing.
void Expect(bool holds, const std::string& otherwise);

}  // namespace bench
