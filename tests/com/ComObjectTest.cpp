#include <wrl/client.h>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "com/ComObject.h"
#include "tests/support/Eventually.h"
#include "tests/support/OuterObject.h"
#include "tests/support/Signal.h"

using Microsoft::WRL::ComPtr;

namespace {

// What a Thing is to do, and what became of it.
struct Script {
    std::function<void()> onConstruction = [] {};
    HRESULT finalConstruct = S_OK;
    bool tearDownElsewhere = false;
    std::function<void(IUnknown&)> onFinalRelease = [](IUnknown&) {};

    int finalReleases = 0;
    int destructions = 0;
    Signal destroyed;
};

class Thing final : public CComObject<IPersist, CComErrorSupport<IPersist>> {
public:
    explicit Thing(Script& script) : m_script(script) { script.onConstruction(); }
    ~Thing() override {
        ++m_script.destructions;
        m_script.destroyed.Set();
    }

    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }

private:
    HRESULT FinalConstruct() noexcept override {
        AddRef();
        Release();
        return m_script.finalConstruct;
    }
    Teardown OnLastRelease() noexcept override {
        return m_script.tearDownElsewhere ? Teardown::OnAnotherThread : Teardown::Now;
    }
    void FinalRelease() noexcept override {
        ++m_script.finalReleases;
        m_script.onFinalRelease(*static_cast<IPersist*>(this));
    }

    Script& m_script;
};

void TakeAndReturnReferences(IUnknown& object) {
    ComPtr<IPersist> again;
    EXPECT_EQ(object.QueryInterface(IID_PPV_ARGS(&again)), S_OK);
}

IUnknown* IdentityOf(IUnknown* object) {
    ComPtr<IUnknown> identity;
    EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
    return identity.Get();
}

TEST(ComObject, HasOneIdentityAndOnlyTheInterfacesOfItsMap) {
    Script script;
    ComPtr<IPersist> thing;
    ASSERT_EQ(CreateComObject<Thing>(nullptr, IID_PPV_ARGS(&thing), script), S_OK);

    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(thing.As(&support), S_OK);
    EXPECT_EQ(IdentityOf(support.Get()), IdentityOf(thing.Get()));

    void* missing = &script;
    EXPECT_EQ(thing->QueryInterface(__uuidof(IDispatch), &missing), E_NOINTERFACE);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(thing->QueryInterface(__uuidof(IPersist), nullptr), E_POINTER);
}

TEST(ComObject, IsTornDownOnceAndLocksTheModuleUntilThen) {
    Script script{.onFinalRelease = TakeAndReturnReferences};
    ComPtr<IPersist> thing;
    ASSERT_EQ(CreateComObject<Thing>(nullptr, IID_PPV_ARGS(&thing), script), S_OK);
    EXPECT_TRUE(CComModuleLock::IsLocked());
    EXPECT_EQ(script.finalReleases, 0);

    thing.Reset();
    EXPECT_EQ(script.finalReleases, 1);
    EXPECT_EQ(script.destructions, 1);
    EXPECT_FALSE(CComModuleLock::IsLocked());
}

TEST(ComObject, LeavesNothingOfAFailedCreation) {
    struct {
        Script script;
        IID iid;
        HRESULT result;
        int finalReleases;
    } cases[] = {
        {{.finalConstruct = E_ACCESSDENIED}, __uuidof(IPersist), E_ACCESSDENIED, 1},
        {{}, __uuidof(IStream), E_NOINTERFACE, 1},
        {{[] { throw std::bad_alloc(); }}, __uuidof(IPersist), E_OUTOFMEMORY, 0},
        {{[] { throw std::logic_error(""); }}, __uuidof(IPersist), E_FAIL, 0},
    };
    for (auto& [script, iid, result, finalReleases] : cases) {
        void* object = &script;
        EXPECT_EQ(CreateComObject<Thing>(nullptr, iid, &object, script), result);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(script.finalReleases, finalReleases);
        EXPECT_FALSE(CComModuleLock::IsLocked());
    }
}

TEST(ComObject, CanBeTornDownOnAThreadOfItsOwnWithoutItsOuterObject) {
    const Signal released;
    const DWORD releasingThread = GetCurrentThreadId();
    Script script{.tearDownElsewhere = true, .onFinalRelease = [&](IUnknown& self) {
                      ASSERT_NE(GetCurrentThreadId(), releasingThread);
                      EXPECT_TRUE(released.Wait());
                      // Only a thread that has entered the other kind of apartment is refused.
                      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED),
                                RPC_E_CHANGED_MODE);
                      TakeAndReturnReferences(self);
                  }};
    OuterObject outer;
    ASSERT_EQ(CreateComObject<Thing>(&outer, IID_PPV_ARGS(&outer.inner), script), S_OK);

    outer.Destroy();
    EXPECT_TRUE(CComModuleLock::IsLocked());
    released.Set();
    ASSERT_TRUE(script.destroyed.Wait());
    EXPECT_EQ(script.finalReleases, 1);
    EXPECT_TRUE(Eventually([] { return !CComModuleLock::IsLocked(); }));
}

}  // namespace
