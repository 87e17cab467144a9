#include "kfilesystemtransfer/resources/typelib/TypeLibraryWriter.h"

#include <comdef.h>

#include <source_location>
#include <sstream>
#include <stdexcept>

namespace {

constexpr MEMBERID kFirstConstantId = 0x40000000;

void Check(HRESULT result, std::source_location where = std::source_location::current()) {
    if (SUCCEEDED(result)) return;
    std::ostringstream text;
    text << where.file_name() << ':' << where.line() << ": error 0x" << std::hex << result;
    throw std::runtime_error(text.str());
}

// The writing interfaces only read their texts, but do not say so.
LPOLESTR Text(const wchar_t* text) {
    return const_cast<LPOLESTR>(text);
}

}  // namespace

ComPtr<ITypeInfo> ImportType(const std::wstring& libraryFile, REFGUID id) {
    ComPtr<ITypeLib> library;
    ComPtr<ITypeInfo> type;
    Check(LoadTypeLibEx(libraryFile.c_str(), REGKIND_NONE, &library));
    Check(library->GetTypeInfoOfGuid(id, &type));
    return type;
}

ComPtr<ITypeInfo> CTypeWriter::Info() const {
    ComPtr<ITypeInfo> info;
    Check(m_type.As(&info));
    return info;
}

void CTypeWriter::AddInterface(const ComPtr<ITypeInfo>& type, INT flags) {
    const UINT index = m_interfaceCount++;
    Check(m_type->AddImplType(index, ReferTo(type)));
    if (flags) Check(m_type->SetImplTypeFlags(index, flags));
}

void CTypeWriter::AddMethod(MEMBERID id, const wchar_t* name, const wchar_t* help,
                            std::initializer_list<SParameter> parameters) {
    std::vector<LPOLESTR> names{Text(name)};
    std::vector<ELEMDESC> elements;
    std::vector<TYPEDESC> pointees;
    pointees.reserve(parameters.size());  // The elements point into it.
    for (const SParameter& parameter : parameters) {
        TYPEDESC type{.vt = VT_BSTR};
        if (parameter.pointsTo) {
            pointees.push_back({.hreftype = ReferTo(parameter.pointsTo), .vt = VT_USERDEFINED});
            type = {.lptdesc = &pointees.back(), .vt = VT_PTR};
        }
        names.push_back(Text(parameter.name));
        elements.push_back({.tdesc = type, .paramdesc = {.wParamFlags = parameter.flags}});
    }

    FUNCDESC method{.memid = id,
                    .lprgelemdescParam = elements.data(),
                    .funckind = FUNC_PUREVIRTUAL,
                    .invkind = INVOKE_FUNC,
                    .callconv = CC_STDCALL,
                    .cParams = static_cast<SHORT>(elements.size()),
                    .elemdescFunc = {.tdesc = {.vt = VT_HRESULT}}};
    const UINT index = m_memberCount++;
    Check(m_type->AddFuncDesc(index, &method));
    Check(m_type->SetFuncAndParamNames(index, names.data(), names.size()));
    Check(m_type->SetFuncDocString(index, Text(help)));
}

void CTypeWriter::AddConstant(const wchar_t* name, const wchar_t* text) {
    const UINT index = m_memberCount++;
    _variant_t value(text);
    VARDESC constant{.memid = static_cast<MEMBERID>(kFirstConstantId + index),
                     .lpvarValue = &value,
                     .elemdescVar = {.tdesc = {.vt = VT_BSTR}},
                     .varkind = VAR_CONST};
    Check(m_type->AddVarDesc(index, &constant));
    Check(m_type->SetVarName(index, Text(name)));
}

HREFTYPE CTypeWriter::ReferTo(const ComPtr<ITypeInfo>& type) {
    HREFTYPE reference = 0;
    Check(m_type->AddRefTypeInfo(type.Get(), &reference));
    return reference;
}

CTypeLibraryWriter::CTypeLibraryWriter(const std::wstring& file, const SComTypeLibrary& identity,
                                       const wchar_t* name, const wchar_t* help) {
    Check(CreateTypeLib2(SYS_WIN32, file.c_str(), &m_library));
    Check(m_library->SetGuid(identity.id));
    Check(m_library->SetVersion(identity.majorVersion, identity.minorVersion));
    Check(m_library->SetLcid(identity.locale));
    Check(m_library->SetName(Text(name)));
    Check(m_library->SetDocString(Text(help)));
}

CTypeWriter CTypeLibraryWriter::AddType(TYPEKIND kind, const STypeName& name, UINT flags) {
    ComPtr<ICreateTypeInfo> type;
    Check(m_library->CreateTypeInfo(Text(name.name), kind, &type));
    Check(type->SetGuid(name.id));
    Check(type->SetDocString(Text(name.help)));
    Check(type->SetTypeFlags(flags));
    m_types.push_back(type);
    return CTypeWriter(type);
}

void CTypeLibraryWriter::Save() {
    for (const auto& type : m_types) Check(type->LayOut());
    Check(m_library->SaveAllChanges());
}
