#include "tests/support/host/RegisteredServer.h"

#include <bit>

#include <gtest/gtest.h>

RegisteredServer::RegisteredServer(const wchar_t* fileName) : m_module(LoadLibraryW(fileName)) {
    EXPECT_EQ(Call("DllRegisterServer"), S_OK) << fileName;
}

RegisteredServer::~RegisteredServer() {
    EXPECT_EQ(Call("DllUnregisterServer"), S_OK);
    // After a failed test an object may be left, and a thread with it.
    if (CanUnloadNow() == S_OK) FreeLibrary(m_module);
}

HRESULT RegisteredServer::Call(const char* entryPoint) const {
    const auto function = std::bit_cast<HRESULT(WINAPI*)()>(GetProcAddress(m_module, entryPoint));
    return function ? function() : CO_E_DLLNOTFOUND;
}
