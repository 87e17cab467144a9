#include <olectl.h>

#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KEvent/KEventDispatcher.h"
#include "com/ComObject.h"
#include "standins/client/Listener.h"
#include "tests/support/Errors.h"
#include "tests/support/Eventually.h"
#include "tests/support/host/InstalledHost.h"

class Sender final : public CComObject<CKEventDispatcher<Sender>> {
public:
    using CKEventDispatcher::IsInsideEvent;
};

namespace {

using host::Method;

ComPtr<Sender> NewSender() {
    ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(CreateComObject<Sender>(nullptr, IID_PPV_ARGS(&container)), S_OK);
    return static_cast<Sender*>(container.Get());
}

// A single-threaded apartment with one listener, which other threads reach through a proxy.
class ListenerApartment {
public:
    explicit ListenerApartment(client::EventHandler handler) {
        std::promise<IStream*> marshalled;
        m_thread = std::thread([&] { Serve(std::move(handler), marshalled); });
        CoGetInterfaceAndReleaseStream(marshalled.get_future().get(), IID_PPV_ARGS(&proxy));
    }

    ~ListenerApartment() {
        proxy.Reset();
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    ComPtr<IKEventSink> proxy;

private:
    void Serve(client::EventHandler handler, std::promise<IStream*>& marshalled) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_threadId = GetCurrentThreadId();
        IStream* stream = nullptr;
        CoMarshalInterThreadInterfaceInStream(
            __uuidof(IKEventSink), client::Listener::Create(std::move(handler)).Get(), &stream);
        marshalled.set_value(stream);
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) DispatchMessageW(&message);
        CoUninitialize();
    }

    std::thread m_thread;
    DWORD m_threadId = 0;
};

class KEventDispatcher : public testing::Test {
protected:
    void Send() { m_sender->DispatchEvent(m_event.Get()); }

    bool HasConnections() {
        ComPtr<IEnumConnections> connections;
        EXPECT_EQ(m_point->EnumConnections(&connections), S_OK);
        return connections->Skip(1) == S_OK;
    }

    InstalledHost m_host;
    client::Item m_event = client::Item::Create();
    std::vector<client::Item> m_heard;
    ComPtr<client::Listener> m_listener =
        client::Listener::Create([this](const client::Item& event) { m_heard.push_back(event); });
    ComPtr<Sender> m_sender = NewSender();
    ComPtr<IConnectionPoint> m_point = client::EventPointOf(m_sender.Get());
    DWORD m_cookie = 0;
};

TEST_F(KEventDispatcher, ReachesAListenerThroughTheHostWhileItIsAdvised) {
    ASSERT_EQ(m_point->Advise(m_listener.Get(), &m_cookie), S_OK);
    Send();
    EXPECT_EQ(m_point->Unadvise(m_cookie), S_OK);
    Send();

    EXPECT_EQ(m_heard, std::vector{m_event});
    EXPECT_EQ(host::CallCount(Method::DispatchEvent), 2U);
    EXPECT_EQ(host::CallCount(Method::CreateDispatcher), 1U);
}

TEST_F(KEventDispatcher, ReleasesItsSinksAtTheEndWithoutTellingTheHost) {
    ASSERT_EQ(m_point->Advise(m_listener.Get(), &m_cookie), S_OK);
    m_point.Reset();
    m_sender.Reset();
    EXPECT_EQ(m_listener.Detach()->Release(), 0U);
    EXPECT_EQ(host::CallCount(Method::RemoveListener), 0U);
}

TEST_F(KEventDispatcher, TellsTheHostOfAnUnknownCookieButNotOfAnUnfitSink) {
    EXPECT_EQ(m_point->Advise(m_event.Get(), &m_cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(m_cookie, 0U);
    EXPECT_EQ(host::CallCount(Method::CreateDispatcher), 0U);

    const host::Interception removal(Method::RemoveListener, [&](const host::Call& call) {
        m_cookie = call.cookie;
        return E_ACCESSDENIED;
    });
    EXPECT_EQ(m_point->Unadvise(42), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(m_cookie, 42U);
}

TEST_F(KEventDispatcher, UndoesAnAdviseThatTheHostFailsAndLeavesTheCookie) {
    for (const Method failing : {Method::CreateDispatcher, Method::AddListener}) {
        const host::Interception refusal(failing, host::FailWith(E_ACCESSDENIED));
        EXPECT_EQ(m_point->Advise(m_listener.Get(), &m_cookie), E_ACCESSDENIED);
        EXPECT_EQ(m_cookie, 1U);
        EXPECT_FALSE(HasConnections());
    }
}

TEST_F(KEventDispatcher, DropsASinkThatTheHostRefusesToRemove) {
    ASSERT_EQ(m_point->Advise(m_listener.Get(), &m_cookie), S_OK);
    const host::Interception refusal(Method::RemoveListener, host::FailWith(E_ACCESSDENIED));
    EXPECT_EQ(m_point->Unadvise(m_cookie), E_ACCESSDENIED);
    EXPECT_FALSE(HasConnections());
}

TEST_F(KEventDispatcher, RaisesTheFailureOfTheHostAndTriesAgainWithTheNextEvent) {
    for (const Method failing : {Method::CreateDispatcher, Method::DispatchEvent}) {
        const host::Interception refusal(failing, host::FailWith(E_ACCESSDENIED));
        const CXException error = ErrorOf([&] { Send(); });
        EXPECT_EQ(CodesOf(error), Codes{E_ACCESSDENIED});
        EXPECT_TRUE(error.HasAttribute(L"sourcefunction",
                                       L"CKEventDispatcher<class Sender>::DispatchEvent"));
        EXPECT_FALSE(m_sender->IsInsideEvent());
    }
    EXPECT_NO_THROW(Send());
}

TEST_F(KEventDispatcher, CreatesOneHostDispatcherForThreadsThatRaceForIt) {
    constexpr int kThreadCount = 8;
    std::atomic<int> started = 0;
    const host::Interception slowCreation(Method::CreateDispatcher, [&](const host::Call&) {
        return Eventually([&] { return started == kThreadCount; }) ? S_OK : E_FAIL;
    });
    std::vector<std::jthread> threads(kThreadCount);
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            ++started;
            Send();
        });
    }
    threads.clear();
    EXPECT_EQ(host::CallCount(Method::CreateDispatcher), 1U);
}

TEST_F(KEventDispatcher, IsInsideAnEventOnlyForItsSenderAndHoldsNoLockThere) {
    const client::Connection connection(m_sender.Get(), [&](const client::Item& event) {
        if (event != m_event) return;
        std::jthread([&] {
            EXPECT_FALSE(m_sender->IsInsideEvent());
            EXPECT_EQ(m_point->Advise(m_listener.Get(), &m_cookie), S_OK);
            m_sender->DispatchEvent(client::Item::Create().Get());
        }).join();
        EXPECT_TRUE(m_sender->IsInsideEvent());
        EXPECT_FALSE(NewSender()->IsInsideEvent());
    });
    Send();
    EXPECT_EQ(m_heard.size(), 1U);
    EXPECT_FALSE(m_sender->IsInsideEvent());
}

TEST_F(KEventDispatcher, IsInsideAnEventForAListenerInAnotherApartment) {
    const DWORD sendingThread = GetCurrentThreadId();
    bool inside = false;
    const ListenerApartment apartment([&](const client::Item&) {
        EXPECT_NE(GetCurrentThreadId(), sendingThread);
        inside = m_sender->IsInsideEvent();
    });
    ASSERT_EQ(m_point->Advise(apartment.proxy.Get(), &m_cookie), S_OK);
    Send();
    EXPECT_EQ(m_point->Unadvise(m_cookie), S_OK);
    EXPECT_TRUE(inside);
}

}  // namespace
