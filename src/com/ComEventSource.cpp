/*
 * Implements COM connection points for an object with a single event interface. A client finds the
 * point through the container and calls Advise, which stores the sink under a cookie and then
 * tells the container through OnAdvise; Unadvise reverses both. The enumerators work on lists
 * taken at the time of the call, so later changes do not show in them.
 */
#include "com/ComEventSource.h"

#include <olectl.h>

#include "com/ComEnumerator.h"

using Microsoft::WRL::ComPtr;

namespace {

IConnectionPoint* HandOutPoint(const ComPtr<IConnectionPoint>& point) {
    // Detaching a copy leaves the caller a reference of its own, while the enumerator's stays in
    // place.
    return ComPtr(point).Detach();
}

CONNECTDATA HandOutConnection(const SComConnection& connection) {
    return {ComPtr(connection.sink).Detach(), connection.cookie};
}

using CPointEnumerator =
    CComEnumerator<IEnumConnectionPoints, ComPtr<IConnectionPoint>, HandOutPoint>;
using CConnectionEnumerator = CComEnumerator<IEnumConnections, SComConnection, HandOutConnection>;

}  // namespace

STDMETHODIMP CComEventSource::EnumConnectionPoints(IEnumConnectionPoints** points) try {
    if (!points) return E_POINTER;
    *points = nullptr;
    return CPointEnumerator::Create({ComPtr<IConnectionPoint>(&m_point)}, points);
} catch (...) {
    // Building the list can throw, and no exception may cross a COM boundary.
    return CaughtAsHResult();
}

STDMETHODIMP CComEventSource::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!m_point.Connects(iid)) return CONNECT_E_NOCONNECTION;
    return m_point.QueryInterface(IID_PPV_ARGS(point));
}

STDMETHODIMP CComEventSource::CPoint::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != __uuidof(IUnknown) && iid != __uuidof(IConnectionPoint)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

STDMETHODIMP CComEventSource::CPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = m_sinkInterface;
    return S_OK;
}

STDMETHODIMP CComEventSource::CPoint::GetConnectionPointContainer(
    IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    // The reference is taken on the container and belongs to the caller, who must release it.
    m_container.AddRef();
    *container = &m_container;
    return S_OK;
}

STDMETHODIMP CComEventSource::CPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie) *cookie = 0;
    if (!sink || !cookie) return E_POINTER;

    ComPtr<IUnknown> listener;
    const HRESULT asked =
        sink->QueryInterface(m_sinkInterface, reinterpret_cast<void**>(listener.GetAddressOf()));
    // Only a missing interface becomes the connection error; other failures, such as a broken
    // remote call, reach the caller unchanged.
    if (FAILED(asked)) return asked == E_NOINTERFACE ? CONNECT_E_CANNOTCONNECT : asked;

    *cookie = m_sinks.Add(listener.Get());
    if (*cookie == 0) return CONNECT_E_ADVISELIMIT;

    // The sink is stored first because the container needs its cookie. If the container refuses,
    // Unadvise takes the sink out again and the caller gets the container's error.
    const HRESULT accepted = m_container.OnAdvise(sink, *cookie);
    if (SUCCEEDED(accepted)) return S_OK;
    // The caller's variable keeps the cookie; hosts may rely on that.
    Unadvise(*cookie);
    return accepted;
}

STDMETHODIMP CComEventSource::CPoint::Unadvise(DWORD cookie) {
    const bool wasConnected = m_sinks.Remove(cookie);
    // The container is told even when no sink was found, but the slot is freed only when Remove
    // succeeded. A failure of the container is reported after the sink is already gone.
    const HRESULT told = m_container.OnUnadvise(cookie);
    if (!wasConnected) return CONNECT_E_NOCONNECTION;
    // Not earlier: OnUnadvise would cut off a new sink that had been given the same cookie.
    m_sinks.FreeSlot(cookie);
    return FAILED(told) ? told : S_OK;
}

STDMETHODIMP CComEventSource::CPoint::EnumConnections(IEnumConnections** connections) try {
    if (!connections) return E_POINTER;
    *connections = nullptr;
    return CConnectionEnumerator::Create(m_sinks.GetConnections(), connections);
} catch (...) {
    return CaughtAsHResult();
}
