#pragma once

#include <string>
#include <vector>

#include "host/KTransfer.h"
#include "standins/client/Item.h"
#include "standins/client/Outcome.h"

namespace client {

// The flags of a command, joined with "|".
using Flags = long;

// The command returns at once, and a final event tells how it ended.
inline constexpr Flags kAsynchronous = 0x01000000;
inline constexpr Flags kFetchThumbnails = 0x2;
inline constexpr Flags kSendOnlyNewer = 0x4;
inline constexpr Flags kSendToMusicFolder = 0x8;
inline constexpr Flags kEnumTargetFoldersOnly = 0x80;
// Lists what has changed since the last such Enum; the first one lists everything.
inline constexpr Flags kEnumUseContentAccess = 0x100;

// The transfer of one phone. It holds one reference; a copy names the same object.
class Transfer {
public:
    // No transfer.
    Transfer() = default;
    explicit Transfer(IUnknown* object) : m_transfer(Query<IKTransfer>(object)) {}

    IKTransfer* Get() const { return m_transfer.Get(); }
    template <class Interface>
    ComPtr<Interface> As() const {
        return Query<Interface>(Get());
    }
    void Release() { m_transfer.Reset(); }

    Outcome Send(const Collection& items, Flags flags = 0) const;
    Outcome Enum(Flags flags = 0) const;
    Outcome Fetch(const Collection& items, Flags flags = 0) const;
    Outcome Delete(const Collection& items, Flags flags = 0) const;
    Outcome Abort() const;
    // Reads the storages from the phone again.
    Outcome Refresh() const;

    // These throw a ComError when they fail.
    Item Configuration() const;
    Collection Storages() const { return Configuration().CollectionIn(config::Storages); }
    std::wstring Name() const;
    std::wstring Type() const;
    std::wstring UID() const;
    std::vector<std::wstring> AcceptedTypes() const;

private:
    ComPtr<IKTransfer> m_transfer;
};

// A component's source of transfers, and of the events of phones that come and go.
class Enumerator {
public:
    // The classes that installed components have entered under the platform's Transfers key.
    static std::vector<CLSID> Installed();

    // No enumerator.
    Enumerator() = default;
    explicit Enumerator(const CLSID& classId)
        : m_enumerator(CreateObject<IKTransferEnum>(classId)) {}

    IKTransferEnum* Get() const { return m_enumerator.Get(); }
    void Release() { m_enumerator.Reset(); }

    // One transfer for each phone, or only for the one that the filter's SerialNumber names.
    Outcome GetTransfers(const Item& filter = {}) const;

private:
    ComPtr<IKTransferEnum> m_enumerator;
};

// The elements of the collection that GetTransfers gave.
std::vector<Transfer> TransfersIn(const Collection& collection);

}  // namespace client
