#pragma once

#include "utility/XBuf.h"

// Bytes on the C heap. They can be reached without a lock.
class CXBufMalloc final : public CXBuf {
public:
    CXBufMalloc() = default;
    // A failure is logged and leaves the buffer empty.
    explicit CXBufMalloc(std::int64_t size);
    CXBufMalloc(const CXBufMalloc& source);
    CXBufMalloc(CXBufMalloc&& source) noexcept;
    ~CXBufMalloc() override { Clear(); }

    using CXBuf::operator=;
    // Unlike the assignment of the base, an empty source empties this buffer.
    CXBufMalloc& operator=(const CXBufMalloc& source);
    CXBufMalloc& operator=(CXBufMalloc&& source) noexcept;

    void Alloc(std::int64_t size) override;
    // A failure leaves the bytes as they were.
    void Realloc(std::int64_t size) override;
    BYTE* GetBuf() const override { return static_cast<BYTE*>(m_data); }
    void Clear() noexcept override;
    std::int64_t GetSize() const override { return m_size; }

    // Takes over a block from malloc.
    void Attach(void* data, std::int64_t size);
    // The caller frees the block with free.
    [[nodiscard]] void* Detach() noexcept;

private:
    void Resize(std::int64_t size, Here where = {});

    void* m_data = nullptr;
    size_t m_size = 0;
};
