#pragma once

#include <atomic>

#include "connectivity/XTelaFamilyReference.h"

class CXTelaCore;

// What the four wrappers share. An open wrapper holds one handle of the API and one reference on
// the family that the handle belongs to.
class CXTelaCoreBase {
public:
    virtual ~CXTelaCoreBase() = default;

    CXTelaCoreBase(const CXTelaCoreBase&) = delete;
    CXTelaCoreBase& operator=(const CXTelaCoreBase&) = delete;

    CXTelaCore* GetOwner() const { return m_owner; }
    bool IsOpen() const { return m_handle != 0; }

protected:
    explicit CXTelaCoreBase(CXTelaCore* owner) : m_owner(owner) {}

    // Atomic, because a thread that cancels reads it too.
    std::atomic<TelaHandle> m_handle = 0;
    CXTelaFamilyReference m_family;

private:
    CXTelaCore* m_owner;
};
