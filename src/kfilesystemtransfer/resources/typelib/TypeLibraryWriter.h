#pragma once

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "com/ComTypeLibrary.h"

using Microsoft::WRL::ComPtr;

// Everything here raises a std::runtime_error that names the line of the failed call.

// A type of another library, which is read from a file and not registered.
ComPtr<ITypeInfo> ImportType(const std::wstring& libraryFile, REFGUID id);

struct STypeName {
    GUID id;
    const wchar_t* name;
    const wchar_t* help;
};

// Describes one type of the library that is being written.
class CTypeWriter {
public:
    struct SParameter {
        const wchar_t* name;
        USHORT flags;
        ComPtr<ITypeInfo> pointsTo;  // Null for a BSTR.
    };

    explicit CTypeWriter(ComPtr<ICreateTypeInfo> type) : m_type(std::move(type)) {}

    // For another type to refer to.
    ComPtr<ITypeInfo> Info() const;

    // The base of an interface, or an interface of a class.
    void AddInterface(const ComPtr<ITypeInfo>& type, INT flags = 0);
    // Returns an HRESULT and takes the next slot.
    void AddMethod(MEMBERID id, const wchar_t* name, const wchar_t* help,
                   std::initializer_list<SParameter> parameters);
    void AddConstant(const wchar_t* name, const wchar_t* text);

private:
    HREFTYPE ReferTo(const ComPtr<ITypeInfo>& type);

    ComPtr<ICreateTypeInfo> m_type;
    UINT m_interfaceCount = 0;
    UINT m_memberCount = 0;
};

// Writes a type library for 32-bit Windows. Its types keep the order in which they are added.
class CTypeLibraryWriter {
public:
    CTypeLibraryWriter(const std::wstring& file, const SComTypeLibrary& identity,
                       const wchar_t* name, const wchar_t* help);

    CTypeWriter AddType(TYPEKIND kind, const STypeName& name, UINT flags);
    void Save();

private:
    ComPtr<ICreateTypeLib2> m_library;
    std::vector<ComPtr<ICreateTypeInfo>> m_types;
};
