// Writes KFileSystemTransferLib to the file that its argument names. It runs during the build, in
// the folder of the host's type libraries. The IDL compiler cannot do this: it drops the constants
// of a module, reorders the types and copies the imported ones.

#include <iostream>

#include "host/KEvent.h"
#include "host/KTransfer.h"
#include "host/Namespaces.h"
#include "kfilesystemtransfer/KTypeLibrary.h"
#include "kfilesystemtransfer/resources/typelib/TypeLibraryWriter.h"

namespace {

constexpr GUID kConstantsId{
    0x92470BB3, 0xA9BF, 0x46BC, {0xB2, 0xE8, 0xA4, 0x3B, 0x5B, 0x27, 0x02, 0xFC}};
constexpr MEMBERID kInitId = 1;

CTypeWriter AddClass(CTypeLibraryWriter& library, const STypeName& name) {
    return library.AddType(TKIND_COCLASS, name, TYPEFLAG_FCANCREATE);
}

CTypeWriter AddDualInterface(CTypeLibraryWriter& library, const STypeName& name) {
    CTypeWriter type = library.AddType(
        TKIND_INTERFACE, name, TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FNONEXTENSIBLE);
    type.AddInterface(ImportType(L"stdole2.tlb", __uuidof(IDispatch)));
    return type;
}

template <class... HostInterfaces>
void Implement(CTypeWriter& coclass, const CTypeWriter& ownInterface) {
    coclass.AddInterface(ownInterface.Info(), IMPLTYPEFLAG_FDEFAULT);
    (..., coclass.AddInterface(ImportType(L"KTransfer.tlb", __uuidof(HostInterfaces))));
    coclass.AddInterface(ImportType(L"KEvent.tlb", __uuidof(IKEventSink)),
                         IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
}

void AddTransfer(CTypeLibraryWriter& library) {
    CTypeWriter coclass = AddClass(
        library, {CLSID_KFileSystemTransfer, L"KFileSystemTransfer", L"KFileSystemTransfer Class"});
    CTypeWriter init =
        AddDualInterface(library, {__uuidof(IKFileSystemTransferInit), L"IKFileSystemTransferInit",
                                   L"IKFileSystemTransferInit Interface"});
    init.AddMethod(kInitId, L"Init", L"method Init",
                   {{L"strSerialNumber", PARAMFLAG_FIN},
                    {L"piConfig", PARAMFLAG_NONE, ImportType(L"KItems.tlb", __uuidof(IKItem))}});
    Implement<IKTransferInfo, IKTransferInfo2, IKTransfer>(coclass, init);
}

void AddEnumerator(CTypeLibraryWriter& library) {
    CTypeWriter coclass =
        AddClass(library, {CLSID_KFileSystemTransferEnum, L"KFileSystemTransferEnum",
                           L"KFileSystemTransferEnum Class"});
    const CTypeWriter own =
        AddDualInterface(library, {__uuidof(IKFileSystemTransferEnum), L"IKFileSystemTransferEnum",
                                   L"IKFileSystemTransferEnum Interface"});
    Implement<IKTransferEnum, IKTransferEnum2>(coclass, own);
}

void AddConstants(CTypeLibraryWriter& library) {
    CTypeWriter constants = library.AddType(
        TKIND_MODULE, {kConstantsId, L"KFSTransferConstants", L"KFSTransfer Constants"}, 0);
    constants.AddConstant(L"FS_NS", FS_NS);
    constants.AddConstant(L"FS_REFERENCESTORAGEPATH", L"ReferenceStoragePath");
    constants.AddConstant(L"FS_REFERENCES", L"References");
}

}  // namespace

int wmain(int argc, wchar_t** argv) try {
    if (argc != 2) throw std::invalid_argument("usage: make_type_library <file>");
    CTypeLibraryWriter library(argv[1], kTypeLibrary, L"KFileSystemTransferLib",
                               L"KFileSystemTransfer 1.0 Type Library");
    AddTransfer(library);
    AddEnumerator(library);
    AddConstants(library);
    library.Save();
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
