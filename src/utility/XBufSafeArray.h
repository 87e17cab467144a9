#pragma once

#include <windows.h>

#include <comdef.h>

#include <optional>

#include "utility/XBuf.h"

// Bytes in a VARIANT of the type VT_ARRAY | VT_UI1, ready to cross COM without another copy.
// They can be reached only under a lock, one at a time; an empty buffer cannot be locked.
class CXBufSafeArray final : public CXBuf {
public:
    // The constructors log a failure instead of raising it.
    CXBufSafeArray() = default;
    explicit CXBufSafeArray(const CXBuf& source);
    CXBufSafeArray(const CXBufSafeArray&) = delete;
    // Takes over a byte array and leaves the VARIANT empty. Any other value stays where it is.
    explicit CXBufSafeArray(VARIANT* value);
    ~CXBufSafeArray() override;

    using CXBuf::operator=;
    CXBufSafeArray& operator=(const CXBufSafeArray& source);

    bool Lock() override;
    void Unlock() override;

    void Alloc(std::int64_t size) override;
    void Realloc(std::int64_t size) override;
    BYTE* GetBuf() const override;
    void Clear() override;
    std::int64_t GetSize() const override;

    // Without `copy`, takes over the array and leaves the VARIANT empty.
    void Attach(VARIANT* value, bool copy);
    // Hands the array over; VT_EMPTY when there is none.
    [[nodiscard]] _variant_t Detach();

    static void CheckVariantType(const VARIANT* value);

private:
    SAFEARRAY* Array() const { return m_variant.vt == VT_EMPTY ? nullptr : m_variant.parray; }
    void Hold(SAFEARRAY* array);

    VARIANT m_variant{};
    // Set while locked. The address in an array without elements may be null.
    std::optional<BYTE*> m_lockedData;
};
