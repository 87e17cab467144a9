#include "standins/client/Heap.h"

#include <windows.h>

#include <iterator>
#include <span>

namespace client {

std::int64_t HeapBytes() {
    HANDLE heaps[64];
    std::int64_t bytes = 0;
    for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

}  // namespace client
