#pragma once

#include <atomic>
#include <cstdint>

#include "connectivity/XTelaFamilyReference.h"
#include "utility/XSourcePosition.h"

class CTelaModulePin;
class CXTelaCore;

// A handle of the API, with the load of its family's module that gave it. A release ends it with
// that module, and the binding refuses every call until the family is loaded again. From then on
// the handle reads as 0, which the API refuses harmlessly: the new module knows nothing of it, or
// may have given the same number to another. One thread writes it; another may read it, to cancel.
class CXTelaHandle {
public:
    explicit CXTelaHandle(TelaFamily family) : m_family(family) {}

    CXTelaHandle(const CXTelaHandle&) = delete;
    CXTelaHandle& operator=(const CXTelaHandle&) = delete;

    // 0 when there is none, or when it is of an earlier load.
    operator TelaHandle() const;  // NOLINT(google-explicit-constructor): passed as the API's own
    // Even when it is of an earlier load.
    bool IsHeld() const { return m_value != 0; }

    // A handle opened while the pin was held. 0, which a call that opened none gives, holds none.
    void Set(TelaHandle handle, const CTelaModulePin& pin);
    // Forgets the handle, and gives it unless it is of an earlier load, which no call may have.
    TelaHandle Take();

private:
    static TelaHandle HandleOf(std::uint64_t value) { return static_cast<TelaHandle>(value); }
    static unsigned LoadOf(std::uint64_t value) { return static_cast<unsigned>(value >> 32); }
    TelaHandle IfCurrent(std::uint64_t value) const;

    const TelaFamily m_family;
    // The load in the high half, so that a thread that cancels reads both at once.
    std::atomic<std::uint64_t> m_value = 0;
};

// Raises what the open's own stub would answer, when the pin under which a handle is to be opened
// holds no module. That stub might yet find the module of a load begun meanwhile, and its handle
// would then read as of an earlier load: never closed, and opened once more.
void CheckPinned(const CTelaModulePin& pin, Here where = {});

// What the four wrappers share. An open wrapper holds one handle of the API and one reference on
// the family that the handle belongs to.
class CXTelaCoreBase {
public:
    virtual ~CXTelaCoreBase() = default;

    CXTelaCoreBase(const CXTelaCoreBase&) = delete;
    CXTelaCoreBase& operator=(const CXTelaCoreBase&) = delete;

    CXTelaCore* GetOwner() const { return m_owner; }
    // Closed once the family has been loaded again after a release, which ended its handle and
    // every listener and operation of that handle.
    bool IsOpen() const { return m_handle != 0; }

protected:
    CXTelaCoreBase(CXTelaCore* owner, TelaFamily family) : m_handle(family), m_owner(owner) {}

    CXTelaHandle m_handle;
    CXTelaFamilyReference m_family;

private:
    CXTelaCore* m_owner;
};
