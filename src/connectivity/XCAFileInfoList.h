#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <memory_resource>

#include "connectivity/XCAFileInfo.h"

// Memory for the records of one read, handed out from a few large blocks that all go back when the
// last list that uses them goes. A read lists thousands of records of over a kilobyte each; a heap
// block apiece meets fresh pages at every few records and leaves holes behind when they go. What a
// list gives back before its end stays taken until then.
template <class Record>
class CXCARecordAllocator {
public:
    using value_type = Record;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    CXCARecordAllocator()
        : m_arena(std::make_shared<std::pmr::monotonic_buffer_resource>(kFirstBlockBytes)) {}
    // Declared, so that a list that is moved from keeps its arena rather than losing it.
    CXCARecordAllocator(const CXCARecordAllocator&) = default;
    template <class Other>
    explicit CXCARecordAllocator(const CXCARecordAllocator<Other>& other) noexcept
        : m_arena(other.m_arena) {}

    // A copy of the list has memory of its own, so that each may go to another thread.
    CXCARecordAllocator select_on_container_copy_construction() const { return {}; }

    Record* allocate(std::size_t count) {
        return std::pmr::polymorphic_allocator<Record>(m_arena.get()).allocate(count);
    }
    void deallocate(Record* /*records*/, std::size_t /*count*/) noexcept {}

    bool operator==(const CXCARecordAllocator& other) const { return m_arena == other.m_arena; }

private:
    template <class Other>
    friend class CXCARecordAllocator;

    // Large enough for the heap to give each block pages of its own; the next ones grow.
    static constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 20;

    std::shared_ptr<std::pmr::monotonic_buffer_resource> m_arena;
};

// The records of one read, in the phone's order.
using CXCAFileInfoList = std::deque<CXCAFileInfo, CXCARecordAllocator<CXCAFileInfo>>;
