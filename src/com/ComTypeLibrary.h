#pragma once

#include <windows.h>

#include <oleauto.h>

#include <atomic>

// What a type library is registered under.
struct SComTypeLibrary {
    GUID id;
    WORD majorVersion;
    WORD minorVersion;
    LCID locale;
};

// The description of one interface, loaded from its registered type library on first use.
class CComTypeInfo {
public:
    CComTypeInfo(const SComTypeLibrary& library, REFIID iid) : m_library(library), m_iid(iid) {}
    ~CComTypeInfo();

    CComTypeInfo(const CComTypeInfo&) = delete;
    CComTypeInfo& operator=(const CComTypeInfo&) = delete;

    // Adds a reference.
    HRESULT Get(ITypeInfo** info) noexcept;

private:
    HRESULT Load() noexcept;

    const SComTypeLibrary& m_library;
    const IID& m_iid;
    std::atomic<ITypeInfo*> m_info = nullptr;
};
