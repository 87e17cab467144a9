#pragma once

#include <windows.h>

#include <objbase.h>
#include <wrl/client.h>

class CXCOMUtils {
public:
    // The class's name, which may be null, serves only to describe a failure.
    static Microsoft::WRL::ComPtr<IUnknown> CreateObject(const CLSID& clsid, const wchar_t* name,
                                                         DWORD context = CLSCTX_ALL);
};
