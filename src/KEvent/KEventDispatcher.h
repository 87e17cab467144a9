#pragma once

#include <atomic>

#include "KEvent/KEventsInFlight.h"
#include "com/ComError.h"
#include "com/ComEventSource.h"
#include "host/KEvent.h"
#include "host/KHostCall.h"
#include "host/KItems.h"
#include "host/KValue.h"
#include "utility/XCOMUtilities.h"
#include "utility/XCatchChain.h"
#include "utility/XLock.h"
#include "utility/XSystemError.h"

// A base for CComObject: accepts the host's listeners and sends events. It never calls a listener
// itself; the host's dispatcher is told of each one and delivers the events. `Owner` gives the
// error entries their name.
template <class Owner>
class CKEventDispatcher : public CComEventSource {
public:
    // On any thread; holds no lock while the host runs. The owner must outlive the call.
    void DispatchEvent(IKItem* event) try {
        const CKEventsInFlight::CScope inFlight(m_eventsInFlight);
        const CKValue value(VT_UNKNOWN, static_cast<IUnknown*>(event));
        CallHost(GetEventDispatcher(), &IKEventDispatcher::DispatchEvent, value.Get());
    } catch (...) {
        RethrowTraced();
    }

protected:
    CKEventDispatcher() : CComEventSource(__uuidof(IKEventSink)) {}
    ~CKEventDispatcher() = default;

    // True when the caller was reached from this object's DispatchEvent, in whichever apartment.
    // Such a caller must not wait for the thread that sends the event.
    bool IsInsideEvent() const { return m_eventsInFlight.IncludesCaller(); }

private:
    // Created on first use; after a failure the next use tries again. Once made it stays as it is
    // until the owner goes, so each event reads it without the lock.
    const ComPtr<IKEventDispatcher>& GetEventDispatcher() try {
        if (m_dispatcherMade.load(std::memory_order_acquire)) return m_dispatcher;
        const CXLockHolder hold(m_dispatcherLock);
        if (!m_dispatcher) {
            const ComPtr<IUnknown> created = CXCOMUtils::CreateObject(
                __uuidof(_KEventDispatcher), L"KEventLib::_KEventDispatcher", CLSCTX_ALL);
            CheckHResult(created.As(&m_dispatcher));
            m_dispatcherMade.store(true, std::memory_order_release);
        }
        return m_dispatcher;
    } catch (...) {
        RethrowTraced();
    }

    HRESULT OnAdvise(IUnknown* sink, DWORD cookie) noexcept final {
        return TellHost(&IKEventDispatcher::AddListener, sink, cookie);
    }

    HRESULT OnUnadvise(DWORD cookie) noexcept final {
        return TellHost(&IKEventDispatcher::RemoveListener, cookie);
    }

    HRESULT TellHost(auto method, auto... arguments) noexcept try {
        return (GetEventDispatcher().Get()->*method)(arguments...);
    } catch (const CXException& error) {
        return error.GetHRESULT();
    } catch (...) {
        return CaughtAsHResult();
    }

    CKEventsInFlight m_eventsInFlight;
    CXCOMLock m_dispatcherLock;
    ComPtr<IKEventDispatcher> m_dispatcher;  // written once, under the lock
    std::atomic<bool> m_dispatcherMade = false;
};
