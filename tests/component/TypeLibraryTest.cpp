#include <sstream>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

constexpr GUID kLibraryId{
    0xF81FDDE2, 0x7C27, 0x43EC, {0xBE, 0x17, 0x02, 0x2B, 0x45, 0xFE, 0x87, 0xCC}};
// Asks a dual interface for the half that has a method table.
constexpr UINT kOtherHalf = -1;

std::wstring TextOf(REFGUID guid) {
    wchar_t text[39];
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

// The name, and the help string if there is one.
template <class Described>
std::wstring Caption(const ComPtr<Described>& described, MEMBERID member = MEMBERID_NIL) {
    BSTR name = nullptr;
    BSTR help = nullptr;
    Check(described->GetDocumentation(member, &name, &help, nullptr, nullptr), "GetDocumentation");
    const std::wstring helpText = TakeText(help);
    return TakeText(name) + (helpText.empty() ? L"" : L" '" + helpText + L"'");
}

ComPtr<ITypeInfo> Referred(const ComPtr<ITypeInfo>& type, HREFTYPE reference) {
    ComPtr<ITypeInfo> referred;
    Check(type->GetRefTypeInfo(reference, &referred), "GetRefTypeInfo");
    return referred;
}

ComPtr<ITypeInfo> Implemented(const ComPtr<ITypeInfo>& type, UINT index) {
    HREFTYPE reference = 0;
    Check(type->GetRefTypeOfImplType(index, &reference), "GetRefTypeOfImplType");
    return Referred(type, reference);
}

std::wstring QualifiedName(const ComPtr<ITypeInfo>& type) {
    ComPtr<ITypeLib> library;
    UINT index = 0;
    Check(type->GetContainingTypeLib(&library, &index), "GetContainingTypeLib");
    const auto firstWord = [](const std::wstring& text) { return text.substr(0, text.find(L' ')); };
    return firstWord(Caption(library)) + L'.' + firstWord(Caption(type));
}

TYPEATTR TypeAttributes(const ComPtr<ITypeInfo>& type) {
    TYPEATTR* borrowed = nullptr;
    Check(type->GetTypeAttr(&borrowed), "GetTypeAttr");
    const TYPEATTR attributes = *borrowed;
    type->ReleaseTypeAttr(borrowed);
    return attributes;
}

void ListMethod(std::wostream& out, const ComPtr<ITypeInfo>& type, UINT index) {
    FUNCDESC* method = nullptr;
    Check(type->GetFuncDesc(index, &method), "GetFuncDesc");
    BSTR names[8]{};
    UINT count = 0;
    Check(type->GetNames(method->memid, names, std::size(names), &count), "GetNames");
    SysFreeString(names[0]);
    out << L"  " << Caption(type, method->memid) << L" id " << method->memid << L" slot "
        << method->oVft / sizeof(void*) << L" vt " << method->elemdescFunc.tdesc.vt << L'\n';
    for (UINT at = 1; at < count; ++at) {
        const ELEMDESC& parameter = method->lprgelemdescParam[at - 1];
        out << L"    " << TakeText(names[at]) << L" flags " << parameter.paramdesc.wParamFlags
            << L" vt " << parameter.tdesc.vt;
        if (parameter.tdesc.vt == VT_PTR) {
            out << L' ' << QualifiedName(Referred(type, parameter.tdesc.lptdesc->hreftype));
        }
        out << L'\n';
    }
    type->ReleaseFuncDesc(method);
}

void ListConstant(std::wostream& out, const ComPtr<ITypeInfo>& type, UINT index) {
    VARDESC* constant = nullptr;
    Check(type->GetVarDesc(index, &constant), "GetVarDesc");
    ASSERT_EQ(constant->varkind, VAR_CONST);
    ASSERT_EQ(constant->lpvarValue->vt, VT_BSTR);
    out << L"  " << Caption(type, constant->memid) << L" id " << constant->memid << L" = "
        << constant->lpvarValue->bstrVal << L'\n';
    type->ReleaseVarDesc(constant);
}

void ListType(std::wostream& out, ComPtr<ITypeInfo> type) {
    if (TypeAttributes(type).wTypeFlags & TYPEFLAG_FDUAL) type = Implemented(type, kOtherHalf);
    const TYPEATTR attributes = TypeAttributes(type);
    out << Caption(type) << L"\n  " << TextOf(attributes.guid) << L" kind " << attributes.typekind
        << L" flags " << attributes.wTypeFlags << L'\n';
    for (UINT index = 0; index < attributes.cImplTypes; ++index) {
        INT flags = 0;
        Check(type->GetImplTypeFlags(index, &flags), "GetImplTypeFlags");
        out << L"  " << QualifiedName(Implemented(type, index)) << L" flags " << flags << L'\n';
    }
    for (UINT index = 0; index < attributes.cFuncs; ++index) ListMethod(out, type, index);
    for (UINT index = 0; index < attributes.cVars; ++index) ListConstant(out, type, index);
}

// All that Automation can learn from the library. Numbers are hexadecimal.
std::wstring Listing(const ComPtr<ITypeLib>& library) {
    std::wostringstream out;
    TLIBATTR* attributes = nullptr;
    Check(library->GetLibAttr(&attributes), "GetLibAttr");
    out << std::hex << L'\n' << Caption(library) << L"\n  version " << attributes->wMajorVerNum
        << L'.' << attributes->wMinorVerNum << L" locale " << attributes->lcid << L" system "
        << attributes->syskind << L'\n';
    library->ReleaseTLibAttr(attributes);
    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        ComPtr<ITypeInfo> type;
        Check(library->GetTypeInfo(index, &type), "GetTypeInfo");
        ListType(out, type);
    }
    return out.str();
}

using TypeLibrary = ComponentTest;

TEST_F(TypeLibrary, DescribesTheClassesInterfacesAndConstantsAndImportsTheHostsTypes) {
    ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadRegTypeLib(kLibraryId, 1, 0, 0x409, &library), S_OK);

    EXPECT_EQ(Listing(library),
              LR"(
KFileSystemTransferLib 'KFileSystemTransfer 1.0 Type Library'
  version 1.0 locale 409 system 1
KFileSystemTransfer 'KFileSystemTransfer Class'
  {FE8E70D8-8542-450F-A1BD-56E917F9E694} kind 5 flags 2
  KFileSystemTransferLib.IKFileSystemTransferInit flags 1
  KTransferLib.IKTransferInfo flags 0
  KTransferLib.IKTransferInfo2 flags 0
  KTransferLib.IKTransfer flags 0
  KEventLib.IKEventSink flags 3
IKFileSystemTransferInit 'IKFileSystemTransferInit Interface'
  {A60A0BB0-473E-403C-98F6-72F51047797E} kind 3 flags 11c0
  stdole.IDispatch flags 0
  Init 'method Init' id 1 slot 7 vt 19
    strSerialNumber flags 1 vt 8
    piConfig flags 0 vt 1a KItemsLib.IKItem
KFileSystemTransferEnum 'KFileSystemTransferEnum Class'
  {C391D95E-6606-4B31-A2D5-0AA6EF482E77} kind 5 flags 2
  KFileSystemTransferLib.IKFileSystemTransferEnum flags 1
  KTransferLib.IKTransferEnum flags 0
  KTransferLib.IKTransferEnum2 flags 0
  KEventLib.IKEventSink flags 3
IKFileSystemTransferEnum 'IKFileSystemTransferEnum Interface'
  {A562B72D-B034-447B-823A-6B1309F2B0D5} kind 3 flags 11c0
  stdole.IDispatch flags 0
KFSTransferConstants 'KFSTransfer Constants'
  {92470BB3-A9BF-46BC-B2E8-A43B5B2702FC} kind 2 flags 0
  FS_NS id 40000000 = )" +
                  std::wstring(FS_NS) +
                  LR"(
  FS_REFERENCESTORAGEPATH id 40000001 = ReferenceStoragePath
  FS_REFERENCES id 40000002 = References
)");
}

}  // namespace
