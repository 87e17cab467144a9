#include "standins/client/Listener.h"

#include <algorithm>

namespace client {

ComPtr<Listener> Listener::Create(EventHandler handler) {
    return new Listener(std::move(handler));
}

STDMETHODIMP Listener::QueryInterface(REFIID iid, void** result) {
    *result = nullptr;
    if (iid != __uuidof(IKEventSink) && iid != IID_IUnknown) return E_NOINTERFACE;
    *result = this;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) Listener::Release() {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP Listener::OnEvent(VARIANT event) {
    if (!Enter()) return S_OK;
    HRESULT result = S_OK;
    try {
        m_handler(Item(ObjectIn(event)));
    } catch (...) {
        result = E_FAIL;  // No exception may leave a COM method.
    }
    Leave();
    return result;
}

bool Listener::Enter() {
    const std::lock_guard lock(m_mutex);
    if (!m_closed) m_threadsInHandler.push_back(GetCurrentThreadId());
    return !m_closed;
}

void Listener::Leave() {
    const std::lock_guard lock(m_mutex);
    m_threadsInHandler.erase(std::ranges::find(m_threadsInHandler, GetCurrentThreadId()));
    if (m_closed) m_left.notify_all();
}

void Listener::Close() {
    std::unique_lock lock(m_mutex);
    m_closed = true;
    m_left.wait(lock, [this] {
        return std::ranges::count(m_threadsInHandler, GetCurrentThreadId()) ==
               std::ssize(m_threadsInHandler);
    });
}

ComPtr<IConnectionPoint> EventPointOf(IUnknown* source) {
    ComPtr<IConnectionPoint> point;
    Check(Query<IConnectionPointContainer>(source)->FindConnectionPoint(__uuidof(IKEventSink),
                                                                        &point),
          "FindConnectionPoint");
    return point;
}

Connection::Connection(IUnknown* source, EventHandler handler)
    : m_listener(Listener::Create(std::move(handler))), m_point(EventPointOf(source)) {
    Check(m_point->Advise(m_listener.Get(), &m_cookie), "Advise");
}

Connection::~Connection() {
    if (m_point) m_point->Unadvise(m_cookie);
    m_listener->Close();
}

}  // namespace client
