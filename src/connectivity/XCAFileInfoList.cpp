#include "connectivity/XCAFileInfoList.h"

void* CXCARecordArena::Allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes > kBlockBytes) {
        // Put before the last block, so that what is left of that one can still be handed out.
        auto& block = *m_blocks.insert(m_blocks.end() - (m_blocks.empty() ? 0 : 1),
                                       std::make_unique_for_overwrite<std::byte[]>(bytes));
        return block.get();
    }
    std::size_t offset = (m_used + alignment - 1) / alignment * alignment;
    if (offset + bytes > kBlockBytes) {
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockBytes));
        offset = 0;
    }
    m_used = offset + bytes;
    return m_blocks.back().get() + offset;
}
