#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "utility/XLock.h"
#include "utility/XSourcePosition.h"

// Bytes in some kind of storage. Locking a buffer pins its memory; it keeps no other thread out.
// A size that is negative or too large for the storage is refused as out of memory.
class CXBuf : public CXLock {
public:
    CXBuf() = default;
    CXBuf(const CXBuf&) = delete;
    virtual ~CXBuf() = default;

    // Copies across kinds of storage. A source without bytes leaves this buffer as it is.
    CXBuf& operator=(const CXBuf& source);

    bool Lock() override { return true; }
    void Unlock() override {}

    // Drops the old bytes first. The new ones are not initialised.
    virtual void Alloc(std::int64_t size) = 0;
    virtual void Realloc(std::int64_t size) = 0;
    virtual BYTE* GetBuf() const = 0;
    virtual void Clear() = 0;
    virtual std::int64_t GetSize() const = 0;

    // Replaces the bytes by those at `data`, which must lie outside this buffer. A size of 0 or
    // less empties the buffer; so does missing data, which is logged.
    virtual void Copy(const void* data, int size);

protected:
    static size_t CheckedSize(std::int64_t size, Here where = {});
};

// Pins a buffer for a scope, to read its bytes.
class CXBufReader {
public:
    explicit CXBufReader(const CXBuf& buffer);

    std::string_view Bytes() const { return m_bytes; }

private:
    CXLockHolder m_pin;
    std::string_view m_bytes;
};
