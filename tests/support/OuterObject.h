#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>
#include <optional>

#include <gtest/gtest.h>

// The outer object of an aggregate, on the test's stack. It passes every interface through, or
// only the one that it is told.
class OuterObject final : public IUnknown {
public:
    // Gives up the inner object as a destructor would. Any call after that fails the test.
    void Destroy() {
        m_destroyed = true;
        inner.Reset();
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        EXPECT_FALSE(m_destroyed);
        if (onlyPassed && iid != *onlyPassed && iid != __uuidof(IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        if (iid != __uuidof(IUnknown)) return inner->QueryInterface(iid, object);
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return Count(+1); }
    STDMETHODIMP_(ULONG) Release() override { return Count(-1); }

    Microsoft::WRL::ComPtr<IUnknown> inner;
    std::optional<IID> onlyPassed;
    std::atomic<int> references = 0;

private:
    ULONG Count(int change) {
        EXPECT_FALSE(m_destroyed);
        return references += change;
    }

    std::atomic<bool> m_destroyed = false;
};
