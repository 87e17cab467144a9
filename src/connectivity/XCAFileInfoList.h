#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "connectivity/XCAFileInfo.h"

// Memory for the records of one read, handed out from blocks of a quarter megabyte that all go
// back together. A read lists thousands of records of over a kilobyte each; a heap block apiece
// costs a call of the heap for each, and leaves holes behind when they go. What is given back
// before the arena goes stays taken until then. One thread at a time uses it.
class CXCARecordArena {
public:
    CXCARecordArena() = default;
    CXCARecordArena(const CXCARecordArena&) = delete;
    CXCARecordArena& operator=(const CXCARecordArena&) = delete;

    // A request larger than a block gets a block of its own.
    void* Allocate(std::size_t bytes, std::size_t alignment);

private:
    // Small enough for the heap to keep when it goes, so that the next read writes to pages that
    // are in use already: a larger block has fresh pages of the system each time, and the first
    // touch of them cost a twentieth of a full refresh.
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 18;

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::size_t m_used = kBlockBytes;  // of the last block
};

// Gives the records of a list, and its index of them, memory from an arena of the list's own.
template <class Record>
class CXCARecordAllocator {
public:
    using value_type = Record;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    CXCARecordAllocator() : m_arena(std::make_shared<CXCARecordArena>()) {}
    // Declared, so that a list that is moved from keeps its arena rather than losing it.
    CXCARecordAllocator(const CXCARecordAllocator&) = default;
    template <class Other>
    explicit CXCARecordAllocator(const CXCARecordAllocator<Other>& other) noexcept
        : m_arena(other.m_arena) {}

    // A copy of the list has memory of its own, so that each may go to another thread.
    CXCARecordAllocator select_on_container_copy_construction() const { return {}; }

    Record* allocate(std::size_t count) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the deque asks for its index of pointers too
        return static_cast<Record*>(m_arena->Allocate(sizeof(Record) * count, alignof(Record)));
    }
    void deallocate(Record* /*records*/, std::size_t /*count*/) noexcept {}

    bool operator==(const CXCARecordAllocator& other) const { return m_arena == other.m_arena; }

private:
    template <class Other>
    friend class CXCARecordAllocator;

    std::shared_ptr<CXCARecordArena> m_arena;
};

// The records of one read, in the phone's order.
using CXCAFileInfoList = std::deque<CXCAFileInfo, CXCARecordAllocator<CXCAFileInfo>>;
