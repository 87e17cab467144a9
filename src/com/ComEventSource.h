#pragma once

#include <windows.h>

#include <ocidl.h>

#include "com/ComSinkList.h"

// A base for CComObject: a connection-point container with exactly one point. It keeps the sinks
// until the object is destroyed, and leaves calling them to the derived class.
class CComEventSource : public IConnectionPointContainer {
public:
    using Interface = IConnectionPointContainer;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) final;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) final;

protected:
    explicit CComEventSource(REFIID sinkInterface) : m_point(*this, sinkInterface) {}
    ~CComEventSource() = default;

private:
    // Both are called with no lock held. OnAdvise gets the sink as the client passed it, and its
    // failure undoes the connection. OnUnadvise hears of every cookie, also of an unknown one.
    virtual HRESULT OnAdvise(IUnknown* sink, DWORD cookie) noexcept = 0;
    virtual HRESULT OnUnadvise(DWORD cookie) noexcept = 0;

    // Has an identity of its own, but shares the container's reference count.
    class CPoint final : public IConnectionPoint {
    public:
        CPoint(CComEventSource& container, REFIID sinkInterface)
            : m_container(container), m_sinkInterface(sinkInterface) {}

        bool Connects(REFIID iid) const { return iid == m_sinkInterface; }

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }

        STDMETHODIMP GetConnectionInterface(IID* iid) override;
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
        STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
        STDMETHODIMP Unadvise(DWORD cookie) override;
        STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    private:
        CComEventSource& m_container;
        const IID m_sinkInterface;
        CComSinkList m_sinks;
    };

    CPoint m_point;
};
