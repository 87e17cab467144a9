#include <utility>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XCOMClassFactory.h"
#include "utility/XCOMUtilities.h"

namespace {

constexpr CLSID kClass{0x5E1F0A77, 0x1234, 0x4ABC, {0x80, 1, 2, 3, 4, 5, 6, 7}};

// A class object that hands out itself as the new object.
class Factory final : public IClassFactory {
public:
    ~Factory() {
        Revoke();
        EXPECT_EQ(references, 0U);
    }

    void Register() {
        ASSERT_EQ(CoRegisterClassObject(kClass, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &m_registration),
                  S_OK);
    }
    void Revoke() { CoRevokeClassObject(std::exchange(m_registration, 0)); }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        *result = id == __uuidof(IUnknown) || id == __uuidof(IClassFactory) ? this : nullptr;
        if (!*result) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP LockServer(BOOL /*lock*/) override { return S_OK; }
    STDMETHODIMP CreateInstance(IUnknown* /*outer*/, REFIID id, void** result) override {
        return std::exchange(failNext, false) ? E_FAIL : QueryInterface(id, result);
    }

    ULONG references = 0;
    bool failNext = false;

private:
    DWORD m_registration = 0;
};

TEST(XCOMClassFactory, KeepsAFactoryUntilItIsCleared) {
    Factory factory;
    CXCOMClassFactory cache;
    const auto create = [&] { return cache.CreateObject(kClass, nullptr); };
    ErrorOf(create);

    factory.Register();
    EXPECT_EQ(create().Get(), &factory);
    factory.Revoke();
    EXPECT_EQ(create().Get(), &factory);
    EXPECT_EQ(factory.references, 1U);

    cache.Clear();
    EXPECT_EQ(factory.references, 0U);
    ErrorOf(create);
}

TEST(XCOMClassFactory, FallsBackOnPlainCreationWhenTheFactoryFails) {
    Factory factory;
    factory.Register();
    factory.failNext = true;
    EXPECT_EQ(CXCOMClassFactory().CreateObject(kClass, nullptr).Get(), &factory);
    EXPECT_EQ(CXCOMUtils::CreateObject(kClass, nullptr, CLSCTX_INPROC_SERVER).Get(), &factory);
}

TEST(XCOMClassFactory, NamesTheClassThatCannotBeCreated) {
    const auto named = ErrorOf([] { CXCOMClassFactory().CreateObject(kClass, L"Lib::Thing"); });
    EXPECT_EQ(CodesOf(named), Codes{REGDB_E_CLASSNOTREG});
    EXPECT_EQ(named.GetAttribute(L"ClassID"), L"5E1F0A77-1234-4ABC-8001-020304050607");
    EXPECT_EQ(named.GetAttribute(L"ProgID"), L"Lib::Thing");

    const auto unnamed = ErrorOf([] { CXCOMUtils::CreateObject(kClass, nullptr); });
    EXPECT_FALSE(unnamed.HasAttribute(L"ProgID", L""));
}

}  // namespace
