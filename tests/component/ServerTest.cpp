#include <bit>

#include "tests/support/OuterObject.h"
#include "tests/support/Program.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

struct ServedClass {
    const char* name;
    CLSID id;
    // The dual interface comes first.
    std::vector<IID> reportingErrors;
};

void PrintTo(const ServedClass& served, std::ostream* stream) {
    *stream << served.name;
}

const ServedClass kClasses[] = {
    {"Enumerator",
     CLSID_KFileSystemTransferEnum,
     {__uuidof(IKFileSystemTransferEnum), __uuidof(IKTransferEnum), __uuidof(IKTransferEnum2)}},
    {"Transfer",
     CLSID_KFileSystemTransfer,
     {__uuidof(IKFileSystemTransferInit), __uuidof(IKTransferInfo), __uuidof(IKTransferInfo2),
      __uuidof(IKTransfer)}},
};

HRESULT CallGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    const FARPROC entry = GetProcAddress(GetModuleHandleW(kComponentName), "DllGetClassObject");
    return std::bit_cast<LPFNGETCLASSOBJECT>(entry)(clsid, iid, object);
}

// Null when the object lacks the interface.
ComPtr<IUnknown> Ask(IUnknown* object, REFIID iid) {
    ComPtr<IUnknown> answer;
    object->QueryInterface(iid, reinterpret_cast<void**>(answer.GetAddressOf()));
    return answer;
}

class EachClass : public ComponentTest, public testing::WithParamInterface<ServedClass> {
protected:
    static ComPtr<IClassFactory> Factory() {
        ComPtr<IClassFactory> factory;
        Check(CallGetClassObject(GetParam().id, IID_PPV_ARGS(&factory)), "DllGetClassObject");
        return factory;
    }
};

INSTANTIATE_TEST_SUITE_P(, EachClass, testing::ValuesIn(kClasses),
                         testing::PrintToStringParamName());

TEST_P(EachClass, KeepsTheLibraryLoadedWhileAnObjectOrAServerLockIsLeft) {
    const ComPtr<IClassFactory> factory = Factory();
    EXPECT_EQ(factory.Get(), Factory().Get());
    EXPECT_EQ(m_platform.CanUnloadNow(), S_OK);

    ComPtr<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&object)), S_OK);
    EXPECT_EQ(m_platform.CanUnloadNow(), S_FALSE);
    factory->LockServer(TRUE);
    object.Reset();
    EXPECT_EQ(m_platform.CanUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(m_platform.CanUnloadNow(), S_OK);
}

TEST_P(EachClass, OffersItsOwnInterfacesAndSaysWhichOfThemReportErrors) {
    const auto object = CreateObject<ISupportErrorInfo>(GetParam().id);
    for (const ServedClass& served : kClasses) {
        const bool own = served.id == GetParam().id;
        for (const IID& iid : served.reportingErrors) {
            EXPECT_EQ(Ask(object.Get(), iid).Get() != nullptr, own);
            EXPECT_EQ(object->InterfaceSupportsErrorInfo(iid), own ? S_OK : S_FALSE);
        }
    }
    for (const IID& iid : {__uuidof(IDispatch), __uuidof(IConnectionPointContainer)}) {
        EXPECT_TRUE(Ask(object.Get(), iid));
        EXPECT_EQ(object->InterfaceSupportsErrorInfo(iid), S_FALSE);
    }
}

TEST_P(EachClass, IsKnownByItsDualInterfaceAndDescribesItInAnyLocale) {
    constexpr LCID kFinnish = 0x040B;
    const auto object = CreateObject<IDispatch>(GetParam().id);
    const IID dual = GetParam().reportingErrors.front();
    EXPECT_EQ(Ask(object.Get(), dual).Get(), object.Get());
    EXPECT_EQ(Ask(object.Get(), __uuidof(IUnknown)).Get(), object.Get());

    UINT count = 0;
    ComPtr<ITypeInfo> type;
    TYPEATTR* attributes = nullptr;
    EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(object->GetTypeInfo(1, kFinnish, &type), DISP_E_BADINDEX);
    ASSERT_EQ(object->GetTypeInfo(0, kFinnish, &type), S_OK);
    ASSERT_EQ(type->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, dual);
    type->ReleaseTypeAttr(attributes);
}

TEST_P(EachClass, CanBeAggregated) {
    OuterObject outer;
    ComPtr<IDispatch> part;
    EXPECT_EQ(Factory()->CreateInstance(&outer, IID_PPV_ARGS(&part)), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(Factory()->CreateInstance(&outer, IID_PPV_ARGS(&outer.inner)), S_OK);
    EXPECT_EQ(outer.references, 0);

    ASSERT_EQ(outer.inner.As(&part), S_OK);
    ComPtr<IConnectionPoint> point = EventPointOf(part.Get());
    EXPECT_EQ(outer.references, 2);
    EXPECT_EQ(Query<IUnknown>(part.Get()).Get(), &outer);
    part.Reset();
    point.Reset();
    EXPECT_EQ(outer.references, 0);

    outer.Destroy();
    EXPECT_EQ(m_platform.CanUnloadNow(), S_OK);
}

TEST_P(EachClass, RefusesNullOutPointers) {
    const auto object = CreateObject<IDispatch>(GetParam().id);
    wchar_t name[] = L"Init";
    wchar_t* names = name;

    EXPECT_EQ(CallGetClassObject(GetParam().id, __uuidof(IClassFactory), nullptr), E_POINTER);
    EXPECT_EQ(Factory()->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
    EXPECT_EQ(Factory()->CreateInstance(nullptr, __uuidof(IUnknown), nullptr), E_POINTER);
    EXPECT_EQ(object->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
    EXPECT_EQ(object->GetTypeInfoCount(nullptr), E_POINTER);
    EXPECT_EQ(object->GetTypeInfo(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(object->GetIDsOfNames(GUID{}, &names, 1, 0, nullptr), E_POINTER);
}

using Server = ComponentTest;

TEST_F(Server, ServesNoOtherClass) {
    void* object = this;
    EXPECT_EQ(CallGetClassObject(__uuidof(KItem), __uuidof(IClassFactory), &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CallGetClassObject(CLSID_KFileSystemTransfer, __uuidof(IDispatch), &object),
              E_NOINTERFACE);
}

// No phone is plugged into the script's process, so Init has to end with an error of its own.
TEST_F(Server, LetsAScriptCreateATransferByItsProgIdAndReachInit) {
    const std::wstring script = m_pc.Write(L"init.vbs", R"(
        Set transfer = CreateObject("KFileSystemTransfer.KFileSystemTransfer")
        On Error Resume Next
        transfer.Init "350000000000001", Nothing
        If Err.Number <> &H80045D53 Then WScript.Quit 1
        If InStr(Err.Description, "CKFileSystemTransfer::Init") = 0 Then WScript.Quit 2
        If Err.Source <> "KFileSystemTransfer.KFileSystemTransf.1" Then WScript.Quit 3
        WScript.Quit 42
    )");
    EXPECT_EQ(RunProgram(L"cscript //nologo \"" + script + L'"'), 42U);
}

TEST_F(Server, InitialisesATransferThroughIDispatch) {
    const phone::Phone phone;
    const auto object = CreateObject<IDispatch>(CLSID_KFileSystemTransfer);
    const Item configuration = Item::Create().SetText(config::TargetStorageID, L"e");
    _variant_t lastToFirst[] = {static_cast<IDispatch*>(configuration.Get()),
                                phone.SerialNumber().c_str()};
    DISPPARAMS arguments{.rgvarg = lastToFirst, .cArgs = 2};

    ASSERT_EQ(object->Invoke(1, GUID{}, 0, DISPATCH_METHOD, &arguments, nullptr, nullptr, nullptr),
              S_OK);
    const Item published = Transfer(object.Get()).Configuration();
    EXPECT_EQ(published.Text(config::SerialNumber), phone.SerialNumber());
    EXPECT_EQ(published.Text(config::TargetStorageID), L"e");
}

}  // namespace
