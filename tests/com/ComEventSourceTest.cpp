#include <olectl.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "com/ComEventSource.h"
#include "com/ComObject.h"

using Microsoft::WRL::ComPtr;

namespace {

using Cookies = std::vector<DWORD>;

class Sink final : public CComObject<IPropertyNotifySink> {
public:
    STDMETHODIMP OnChanged(DISPID) override { return S_OK; }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }
};

struct PropertyEvents : CComEventSource {
    PropertyEvents() : CComEventSource(__uuidof(IPropertyNotifySink)) {}
};

class Source final : public CComObject<PropertyEvents> {
public:
    explicit Source(std::function<void()>& onUnadvise) : m_onUnadvise(onUnadvise) {}

private:
    HRESULT OnAdvise(IUnknown*, DWORD) noexcept override { return S_OK; }
    HRESULT OnUnadvise(DWORD) noexcept override {
        m_onUnadvise();
        return S_OK;
    }

    std::function<void()>& m_onUnadvise;
};

class ComEventSource : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateComObject<Source>(nullptr, IID_PPV_ARGS(&m_container), m_onUnadvise), S_OK);
        ASSERT_EQ(m_container->FindConnectionPoint(__uuidof(IPropertyNotifySink), &m_point), S_OK);
    }

    // No source, sink or enumerator is left.
    void TearDown() override {
        m_container.Reset();
        m_point.Reset();
        EXPECT_FALSE(CComModuleLock::IsLocked());
    }

    DWORD AdviseNewSink() {
        ComPtr<IUnknown> sink;
        DWORD cookie = 0;
        EXPECT_EQ(CreateComObject<Sink>(nullptr, IID_PPV_ARGS(&sink)), S_OK);
        EXPECT_EQ(m_point->Advise(sink.Get(), &cookie), S_OK);
        return cookie;
    }

    std::function<void()> m_onUnadvise = [] {};
    ComPtr<IConnectionPointContainer> m_container;
    ComPtr<IConnectionPoint> m_point;
};

Cookies NextCookies(IEnumConnections& connections, ULONG wanted) {
    std::vector<CONNECTDATA> items(wanted);
    ULONG fetched = 0;
    const HRESULT result = connections.Next(wanted, items.data(), &fetched);
    EXPECT_EQ(result, fetched == wanted ? S_OK : S_FALSE);
    Cookies cookies;
    for (ULONG index = 0; index < fetched; ++index) {
        cookies.push_back(items[index].dwCookie);
        items[index].pUnk->Release();
    }
    return cookies;
}

TEST_F(ComEventSource, GivesTheLowestFreeCookie) {
    for (DWORD cookie = 1; cookie <= 9; ++cookie) EXPECT_EQ(AdviseNewSink(), cookie);
    EXPECT_EQ(m_point->Unadvise(5), S_OK);
    EXPECT_EQ(m_point->Unadvise(1), S_OK);
    for (const DWORD unknown : {0, 1, 10, 99}) {
        EXPECT_EQ(m_point->Unadvise(unknown), CONNECT_E_NOCONNECTION) << unknown;
    }
    for (const DWORD cookie : {1, 5, 10}) EXPECT_EQ(AdviseNewSink(), cookie);
}

TEST_F(ComEventSource, DoesNotReuseACookieWhileItsRemovalIsUnderWay) {
    ASSERT_EQ(AdviseNewSink(), 1U);
    m_onUnadvise = [&] { EXPECT_EQ(AdviseNewSink(), 2U); };
    EXPECT_EQ(m_point->Unadvise(1), S_OK);
    EXPECT_EQ(AdviseNewSink(), 1U);
}

TEST_F(ComEventSource, EnumeratesASnapshotOfItsConnections) {
    for (int count = 0; count < 5; ++count) AdviseNewSink();
    m_point->Unadvise(2);
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(m_point->EnumConnections(&connections), S_OK);
    m_point->Unadvise(3);

    EXPECT_EQ(NextCookies(*connections.Get(), 2), (Cookies{1, 3}));
    ComPtr<IEnumConnections> clone;
    ASSERT_EQ(connections->Clone(&clone), S_OK);
    EXPECT_EQ(NextCookies(*connections.Get(), 9), (Cookies{4, 5}));
    EXPECT_EQ(clone->Skip(1), S_OK);
    EXPECT_EQ(NextCookies(*clone.Get(), 1), Cookies{5});
    EXPECT_EQ(clone->Skip(1), S_FALSE);
    EXPECT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(NextCookies(*clone.Get(), 4), (Cookies{1, 3, 4, 5}));
}

TEST_F(ComEventSource, HasOnePointThatLeadsBackToIt) {
    ComPtr<IEnumConnectionPoints> points;
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(m_container->EnumConnectionPoints(&points), S_OK);
    ASSERT_EQ(points->Next(1, &point, nullptr), S_OK);
    EXPECT_EQ(point.Get(), m_point.Get());
    EXPECT_EQ(points->Skip(1), S_FALSE);
    EXPECT_EQ(m_container->FindConnectionPoint(__uuidof(IDispatch), &point),
              CONNECT_E_NOCONNECTION);

    IID iid{};
    ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(m_point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, __uuidof(IPropertyNotifySink));
    EXPECT_EQ(m_point.As(&container), E_NOINTERFACE);
    EXPECT_EQ(m_point->GetConnectionPointContainer(&container), S_OK);
    EXPECT_EQ(container.Get(), m_container.Get());
}

TEST_F(ComEventSource, RefusesNullPointers) {
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(m_point->EnumConnections(&connections), S_OK);
    CONNECTDATA items[2];
    DWORD cookie = 7;

    EXPECT_EQ(m_container->EnumConnectionPoints(nullptr), E_POINTER);
    EXPECT_EQ(m_container->FindConnectionPoint(__uuidof(IPropertyNotifySink), nullptr), E_POINTER);
    EXPECT_EQ(m_point->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
    EXPECT_EQ(m_point->GetConnectionInterface(nullptr), E_POINTER);
    EXPECT_EQ(m_point->GetConnectionPointContainer(nullptr), E_POINTER);
    EXPECT_EQ(m_point->EnumConnections(nullptr), E_POINTER);
    EXPECT_EQ(m_point->Advise(m_point.Get(), nullptr), E_POINTER);
    EXPECT_EQ(m_point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(cookie, 0U);
    EXPECT_EQ(connections->Next(1, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(connections->Next(2, items, nullptr), E_POINTER);
    EXPECT_EQ(connections->Clone(nullptr), E_POINTER);
}

}  // namespace
