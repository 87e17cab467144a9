#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "host/KEvent.h"
#include "host/KItems.h"
#include "standins/host/Lock.h"
#include "standins/host/Object.h"

namespace host {
namespace {

struct Listener {
    DWORD cookie;
    ComPtr<IKEventSink> sink;
};

bool IsEventItem(const VARIANT& event) {
    ComPtr<IKItem> item;
    return event.vt == VT_UNKNOWN && event.punkVal &&
           SUCCEEDED(event.punkVal->QueryInterface(IID_PPV_ARGS(&item)));
}

// Delivers an event on its sender's thread, to the listeners in the order of their arrival.
class Dispatcher final : public DualObject<IKEventDispatcher> {
public:
    // A cookie may come again before its RemoveListener, when two threads race for it.
    STDMETHODIMP AddListener(IUnknown* sink, DWORD cookie) override {
        return Serve([&] {
            Listener listener{cookie};
            Require(cookie != 0, "the cookie 0");
            Require(sink && SUCCEEDED(sink->QueryInterface(IID_PPV_ARGS(&listener.sink))),
                    "a listener without IKEventSink");
            Check(Admit({.method = Method::AddListener, .cookie = cookie}));
            const std::lock_guard lock(m_lock);
            m_listeners.push_back(listener);
        });
    }

    STDMETHODIMP RemoveListener(DWORD cookie) override {
        return Serve([&] {
            Check(Admit({.method = Method::RemoveListener, .cookie = cookie}));
            ComPtr<IKEventSink> removed;
            const std::lock_guard lock(m_lock);
            const auto found = std::ranges::find(m_listeners, cookie, &Listener::cookie);
            // Sources pass on whatever cookie they are given, so this is no complaint.
            if (found == m_listeners.end()) throw Failure{E_INVALIDARG};
            removed = found->sink;
            m_listeners.erase(found);
        });
    }

    // A listener's failure is its own affair. It may release anything, this dispatcher too.
    STDMETHODIMP DispatchEvent(VARIANT event) override {
        return Serve([&] {
            Require(IsEventItem(event), "an event that is not VT_UNKNOWN of an item");
            Check(Admit({.method = Method::DispatchEvent, .value = &event}));
            const ComPtr<IUnknown> keptForAllListeners = event.punkVal;
            for (const Listener& listener : Snapshot()) listener.sink->OnEvent(event);
        });
    }

    STDMETHODIMP Reserved9() override { return Reserved(); }
    STDMETHODIMP Reserved10() override { return Reserved(); }
    STDMETHODIMP Reserved11() override { return Reserved(); }
    STDMETHODIMP Reserved12() override { return Reserved(); }

private:
    void Empty() override { std::exchange(m_listeners, {}); }

    std::vector<Listener> Snapshot() {
        const std::lock_guard lock(m_lock);
        return m_listeners;
    }

    Lock m_lock;
    std::vector<Listener> m_listeners;
};

}  // namespace

IUnknown* NewDispatcher() {
    return new Dispatcher;
}

}  // namespace host
