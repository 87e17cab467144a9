#include "standins/host/Object.h"

#include <objbase.h>

#include <array>
#include <mutex>
#include <new>

#include "standins/host/Lock.h"

namespace host {
namespace {

// The objects that ended last.
class Graveyard {
public:
    ~Graveyard() {
        for (const auto& grave : m_graves) delete grave.load();
    }

    void Bury(Lifetime* object) { delete m_graves[m_next++ % m_graves.size()].exchange(object); }

private:
    std::array<std::atomic<Lifetime*>, 256> m_graves;
    std::atomic<std::size_t> m_next;
};

Graveyard graveyard;
Lock marshalerLock;

}  // namespace

ULONG Lifetime::Retain() {
    if (m_references != 0) return ++m_references;
    Complain("AddRef after the last release");
    return 0;
}

ULONG Lifetime::Drop() {
    if (m_references == 0) {
        Complain("Release after the last release");
        return 0;
    }
    const ULONG left = --m_references;
    if (left == 0) {
        Empty();
        m_marshaler.Reset();
        graveyard.Bury(this);
        --liveObjects;
    }
    return left;
}

HRESULT Lifetime::QueryMarshaler(IUnknown* outer, void** result) {
    const std::lock_guard lock(marshalerLock);
    if (!m_marshaler) {
        const HRESULT created = CoCreateFreeThreadedMarshaler(outer, &m_marshaler);
        if (FAILED(created)) return created;
    }
    return m_marshaler->QueryInterface(IID_IMarshal, result);
}

HRESULT Lifetime::ResultOfException(Where where) {
    try {
        throw;
    } catch (const Complaint& complaint) {
        Complain(std::string(complaint.text) + " in " + where.function_name());
        return E_INVALIDARG;
    } catch (const Failure& failure) {
        return failure.result;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace host
