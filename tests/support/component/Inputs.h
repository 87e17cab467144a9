#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standins/client/Transfer.h"
#include "standins/phone/Phone.h"

// What a test hands to the component. The items are built unsteered.

// The phone's transfer, from an enumerator that is released again. Throws when there is none.
client::Transfer OpenTransfer(const phone::Phone& phone);

// For Fetch and Delete.
client::Item PhoneFileItem(const std::wstring& storagePath,
                           const std::wstring& type = L"image/jpeg", std::int64_t size = 0);

// For Send, and as a playlist's reference. Size is the file's; 0 when there is no such file.
client::Item PcFileItem(const std::wstring& path, const std::wstring& type = L"image/jpeg");

client::Item PlaylistItem(const std::wstring& title, const std::vector<client::Item>& references);
// To a track that is on the phone already.
client::Item ReferenceItem(const std::wstring& storagePath);

client::Collection CollectionOf(const std::vector<client::Item>& items);
