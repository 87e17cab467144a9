/*
 * Builds the items and collections that tests pass to the component, and opens a phone's transfer.
 * Each builder keeps an Unsteered scope open from its first host call to its last, so rules set by
 * a test do not meet the test's own preparations.
 */
#include "tests/support/component/Inputs.h"

#include <filesystem>

#include "kfilesystemtransfer/KFileSystemTransferLib.h"
#include "standins/host/Host.h"
#include "tests/support/component/Outcomes.h"

using namespace client;

Transfer OpenTransfer(const phone::Phone& phone) {
    const Item filter = Item::Create().SetText(config::SerialNumber, phone.SerialNumber());
    const Enumerator enumerator(CLSID_KFileSystemTransferEnum);
    // If the enumeration fails, ItemsOf reports it and gives an empty collection, so at(0) throws
    // std::out_of_range. The enumerator ends with this function; the transfer is returned.
    return TransfersIn(ItemsOf(enumerator.GetTransfers(filter))).at(0);
}

Item PhoneFileItem(const std::wstring& storagePath, const std::wstring& type, std::int64_t size) {
    const host::Unsteered ownCalls;
    return Item::Create()
        .SetText(prop::StoragePath, storagePath)
        .SetText(prop::ItemType, type)
        .SetInteger(prop::Size, size);
}

// Names the file by URI, where PhoneFileItem uses StoragePath.
Item PcFileItem(const std::wstring& path, const std::wstring& type) {
    const host::Unsteered ownCalls;
    return Item::Create()
        .SetText(prop::URI, path)
        .SetText(prop::ItemType, type)
        .SetInteger(prop::Size,
                    std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0);
}

// The references may mix PC files from PcFileItem with tracks from ReferenceItem.
Item PlaylistItem(const std::wstring& title, const std::vector<Item>& references) {
    const host::Unsteered ownCalls;
    return Item::Create()
        .SetText(prop::Title, title)
        .SetText(prop::ItemType, L"audio/mpegurl")
        .SetCollection(prop::References, Collection::Of(references));
}

Item ReferenceItem(const std::wstring& storagePath) {
    const host::Unsteered ownCalls;
    return Item::Create().SetText(prop::ReferenceStoragePath, storagePath);
}

Collection CollectionOf(const std::vector<Item>& items) {
    const host::Unsteered ownCalls;
    return Collection::Of(items);
}
