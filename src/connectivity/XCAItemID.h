#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "connectivity/api/TelaContent.h"

// The identifier bytes of an item. The 16 that phones give are held in place, so that a refresh of
// thousands of items takes no heap block for each ID and each copy of it; a longer ID goes to the
// heap.
class CXCAIDBytes {
public:
    CXCAIDBytes() = default;
    explicit CXCAIDBytes(std::span<const BYTE> bytes);
    CXCAIDBytes(const CXCAIDBytes&) = default;
    CXCAIDBytes& operator=(const CXCAIDBytes&) = default;
    // Leave the source empty: its size must never count more bytes than it still holds.
    CXCAIDBytes(CXCAIDBytes&& other) noexcept;
    CXCAIDBytes& operator=(CXCAIDBytes&& other) noexcept;
    ~CXCAIDBytes() = default;

    const BYTE* data() const { return m_longer.empty() ? m_held.data() : m_longer.data(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // New bytes are zeros.
    void resize(size_t count);

private:
    static constexpr size_t kHeldBytes = 16;

    std::array<BYTE, kHeldBytes> m_held{};
    std::vector<BYTE> m_longer;  // the bytes of an ID longer than kHeldBytes, and only those
    size_t m_size = 0;
};

// How the phone identifies a content item.
class CXCAItemID {
public:
    CXCAItemID() = default;
    // A null structure gives the empty ID.
    explicit CXCAItemID(const MED_ITEM_ID* id);

    bool IsPlaylist() const { return folderID == kTelaPlaylistFolderID; }
    // The first 16 bytes, padded with zeros, as a GUID in braces.
    std::wstring Text() const;
    // The ID as the API takes it. The structure points into this record.
    MED_ITEM_ID ToApi() const;

    DWORD structSize = 0;
    DWORD folderID = 0;  // of the folder that holds the item
    DWORD idValue1 = 0;
    CXCAIDBytes bytes;
    DWORD idValue2 = 0;
};

// The item IDs of one folder, in the phone's order.
class CXCAIDInfo {
public:
    explicit CXCAIDInfo(const MED_ID_LIST* list);

    std::vector<CXCAItemID> ids;
};
