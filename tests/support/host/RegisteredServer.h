#pragma once

#include <windows.h>

// Keeps a COM server that lies beside the test program loaded and registered.
class RegisteredServer {
public:
    explicit RegisteredServer(const wchar_t* fileName);
    ~RegisteredServer();

    RegisteredServer(const RegisteredServer&) = delete;
    RegisteredServer& operator=(const RegisteredServer&) = delete;

    HRESULT CanUnloadNow() const { return Call("DllCanUnloadNow"); }

private:
    HRESULT Call(const char* entryPoint) const;

    HMODULE m_module;
};
