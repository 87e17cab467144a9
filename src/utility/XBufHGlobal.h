#pragma once

#include <windows.h>

#include <objidl.h>
#include <wrl/client.h>

#include "utility/XBuf.h"

// Bytes in movable global memory, ready to be handed to COM as a stream.
// They can be reached only under a lock, one at a time; an empty buffer cannot be locked.
class CXBufHGlobal final : public CXBuf {
public:
    // Logs a failure instead of raising it.
    explicit CXBufHGlobal(const CXBuf& source);
    CXBufHGlobal(const CXBufHGlobal&) = delete;
    ~CXBufHGlobal() override;

    using CXBuf::operator=;
    CXBufHGlobal& operator=(const CXBufHGlobal& source);

    bool Lock() override;
    void Unlock() override;

    void Alloc(std::int64_t size) override;
    // Always fails, with E_NOTIMPL.
    void Realloc(std::int64_t size) override;
    BYTE* GetBuf() const override;
    void Clear() override;
    std::int64_t GetSize() const override;

    // The stream takes the memory, and frees it on its last release.
    [[nodiscard]] Microsoft::WRL::ComPtr<IStream> DetachStream();

private:
    HGLOBAL m_handle = nullptr;
    BYTE* m_lockedData = nullptr;
};
