#include "connectivity/XCAItemID.h"

#include <algorithm>
#include <utility>

#include "connectivity/XTelaArray.h"
#include "utility/XGUID.h"

CXCAIDBytes::CXCAIDBytes(std::span<const BYTE> bytes) : m_size(bytes.size()) {
    if (bytes.size() > kHeldBytes) {
        m_longer.assign(bytes.begin(), bytes.end());
    } else {
        std::ranges::copy(bytes, m_held.begin());
    }
}

CXCAIDBytes::CXCAIDBytes(CXCAIDBytes&& other) noexcept
    : m_held(other.m_held),
      m_longer(std::exchange(other.m_longer, {})),
      m_size(std::exchange(other.m_size, 0)) {}

CXCAIDBytes& CXCAIDBytes::operator=(CXCAIDBytes&& other) noexcept {
    m_held = other.m_held;
    m_longer = std::exchange(other.m_longer, {});
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

void CXCAIDBytes::resize(size_t count) {
    if (count > kHeldBytes) {
        if (m_longer.empty()) m_longer.assign(m_held.begin(), m_held.begin() + m_size);
        m_longer.resize(count);
    } else if (!m_longer.empty()) {
        std::copy_n(m_longer.begin(), count, m_held.begin());
        m_longer = {};
    } else if (count > m_size) {
        std::fill(m_held.begin() + m_size, m_held.begin() + count, BYTE{0});
    }
    m_size = count;
}

CXCAItemID::CXCAItemID(const MED_ITEM_ID* id) {
    if (!id) return;
    structSize = id->size;
    folderID = id->folderID;
    idValue1 = id->idValue1;
    bytes = CXCAIDBytes(ArrayOrEmpty(id->bytes, id->byteCount));
    idValue2 = id->idValue2;
}

std::wstring CXCAItemID::Text() const {
    GUID guid{};
    std::copy_n(bytes.data(), std::min(bytes.size(), sizeof guid), reinterpret_cast<BYTE*>(&guid));
    return CXGUID::GUIDToString(guid);
}

MED_ITEM_ID CXCAItemID::ToApi() const {
    return {.size = structSize,
            .folderID = folderID,
            .idValue1 = idValue1,
            .byteCount = bytes.size(),
            .bytes = bytes.empty() ? nullptr : bytes.data(),
            .idValue2 = idValue2};
}

CXCAIDInfo::CXCAIDInfo(const MED_ID_LIST* list)
    : ids(RecordsOf<CXCAItemID>(list->ids, list->count)) {}
