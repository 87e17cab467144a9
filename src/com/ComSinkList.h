#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wrl/client.h>

#include <vector>

struct SComConnection {
    Microsoft::WRL::ComPtr<IUnknown> sink;
    DWORD cookie;
};

// The sinks of a connection point. A cookie is the number of its sink's slot, counted from 1.
// Safe on any thread; no sink is released under the lock.
class CComSinkList {
public:
    // Takes the lowest free slot. 0 when the list cannot grow.
    DWORD Add(IUnknown* sink) noexcept;

    // Releases the sink; false when the cookie names none. The slot stays taken until FreeSlot.
    bool Remove(DWORD cookie) noexcept;
    void FreeSlot(DWORD cookie) noexcept;

    std::vector<SComConnection> GetConnections() const;

private:
    struct SSlot {
        Microsoft::WRL::ComPtr<IUnknown> sink;
        bool taken = false;
    };

    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<SSlot> m_slots;
};
