#pragma once

#include <windows.h>

#include <oaidl.h>

#include "host/KItems.h"

// The component's own interfaces and identifiers: all that a client needs, with nothing to link.
// resources/typelib/ describes the same to Automation.

inline constexpr GUID LIBID_KFileSystemTransferLib{
    0xF81FDDE2, 0x7C27, 0x43EC, {0xBE, 0x17, 0x02, 0x2B, 0x45, 0xFE, 0x87, 0xCC}};
inline constexpr CLSID CLSID_KFileSystemTransfer{
    0xFE8E70D8, 0x8542, 0x450F, {0xA1, 0xBD, 0x56, 0xE9, 0x17, 0xF9, 0xE6, 0x94}};
inline constexpr CLSID CLSID_KFileSystemTransferEnum{
    0xC391D95E, 0x6606, 0x4B31, {0xA2, 0xD5, 0x0A, 0xA6, 0xEF, 0x48, 0x2E, 0x77}};

struct IKFileSystemTransferInit : IDispatch {
    // Binds a new transfer to a phone. The configuration may be null.
    virtual HRESULT STDMETHODCALLTYPE Init(BSTR strSerialNumber, IKItem* piConfig) = 0;
};

struct IKFileSystemTransferEnum : IDispatch {};

// clang-format off
__CRT_UUID_DECL(IKFileSystemTransferInit,
                0xA60A0BB0, 0x473E, 0x403C, 0x98, 0xF6, 0x72, 0xF5, 0x10, 0x47, 0x79, 0x7E)
__CRT_UUID_DECL(IKFileSystemTransferEnum,
                0xA562B72D, 0xB034, 0x447B, 0x82, 0x3A, 0x6B, 0x13, 0x09, 0xF2, 0xB0, 0xD5)
// clang-format on
