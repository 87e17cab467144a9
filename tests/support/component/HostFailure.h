#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "standins/host/Host.h"

// Makes the nth call of the host from now on fail, once. A request for a class object is not
// counted.
class HostFailure {
public:
    explicit HostFailure(std::size_t n, HRESULT failure = E_OUTOFMEMORY);

    // False while there have been fewer calls.
    bool Happened() const { return m_state->left == 0; }
    // A failed creation may be made good by creating the object in another way.
    bool HitACreation() const;

private:
    struct SState {
        std::atomic<std::size_t> left;
        std::atomic<host::Method> failed{host::Method::GetClassObject};
    };

    std::shared_ptr<SState> m_state;
    host::Interception m_interception;
};
