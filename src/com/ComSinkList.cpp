#include "com/ComSinkList.h"

#include <algorithm>
#include <new>

#include "com/ComLock.h"

namespace {

constexpr size_t kFirstSlotCount = 4;

}  // namespace

DWORD CComSinkList::Add(IUnknown* sink) noexcept try {
    const CComScopedLock lock(m_lock);
    const size_t index = std::ranges::find(m_slots, false, &SSlot::taken) - m_slots.begin();
    if (index == m_slots.size()) m_slots.resize(std::max(kFirstSlotCount, 2 * index));
    m_slots[index] = {sink, true};
    return index + 1;
} catch (const std::bad_alloc&) {
    return 0;
}

bool CComSinkList::Remove(DWORD cookie) noexcept {
    Microsoft::WRL::ComPtr<IUnknown> removed;  // Outlives the lock.
    const CComScopedLock lock(m_lock);
    if (cookie >= 1 && cookie <= m_slots.size()) removed.Swap(m_slots[cookie - 1].sink);
    return removed.Get() != nullptr;
}

void CComSinkList::FreeSlot(DWORD cookie) noexcept {
    const CComScopedLock lock(m_lock);
    m_slots[cookie - 1].taken = false;
}

std::vector<SComConnection> CComSinkList::GetConnections() const {
    std::vector<SComConnection> connections;
    const CComScopedLock lock(m_lock);
    connections.reserve(m_slots.size());
    for (DWORD index = 0; index < m_slots.size(); ++index) {
        if (m_slots[index].sink) connections.push_back({m_slots[index].sink, index + 1});
    }
    return connections;
}
