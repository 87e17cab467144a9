#pragma once

#include <windows.h>

#include <ocidl.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "host/KEvent.h"
#include "standins/client/Item.h"

namespace client {

// Runs on whichever thread sends the event, and the operation waits for it. Event reads the item.
using EventHandler = std::function<void(const Item& eventItem)>;

// An IKEventSink that calls a function.
class Listener final : public IKEventSink {
public:
    static ComPtr<Listener> Create(EventHandler handler);

    // No call of the handler begins after this, and those on other threads have ended. An event
    // that is on its way can reach a sink even after Unadvise.
    void Close();

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP OnEvent(VARIANT event) override;

private:
    explicit Listener(EventHandler handler) : m_handler(std::move(handler)) {}

    bool Enter();
    void Leave();

    const EventHandler m_handler;
    LONG m_references = 0;
    std::mutex m_mutex;
    std::condition_variable m_left;
    std::vector<DWORD> m_threadsInHandler;
    bool m_closed = false;
};

// The connection point for IKEventSink of a transfer or an enumerator.
ComPtr<IConnectionPoint> EventPointOf(IUnknown* source);

// Listens to a transfer or an enumerator while it lives, and keeps that source alive.
class Connection {
public:
    Connection(IUnknown* source, EventHandler handler);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Gives up the reference to the source and goes on listening for as long as the source lives.
    void ReleaseSource() { m_point.Reset(); }

private:
    ComPtr<Listener> m_listener;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

}  // namespace client
