#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Names, security and waiting for kernel objects.
class CXSystem {
public:
    // A valid name from any text: C:\Logs\app.log gives Global\C__LOGS_APP_LOG. Of a text that is
    // too long, the end is kept.
    static std::wstring MakeKernelObjectName(std::wstring_view text, bool global);
    // Lets every account on the machine open the object. The attributes point to the descriptor.
    static void GetNullDaclSecurityAttributes(SECURITY_ATTRIBUTES& attributes,
                                              SECURITY_DESCRIPTOR& descriptor);
    // True when the object was signalled or abandoned in time.
    static bool WaitForObject(HANDLE object, DWORD milliseconds);
};

// The name and the security that a kernel object is created with; neither for an empty name.
class CXKernelObjectIdentity {
public:
    CXKernelObjectIdentity(std::wstring_view name, bool global);

    CXKernelObjectIdentity(const CXKernelObjectIdentity&) = delete;
    CXKernelObjectIdentity& operator=(const CXKernelObjectIdentity&) = delete;

    const std::wstring& Text() const { return m_name; }
    const wchar_t* Name() const { return m_name.empty() ? nullptr : m_name.c_str(); }
    SECURITY_ATTRIBUTES* Attributes() { return m_name.empty() ? nullptr : &m_attributes; }

private:
    std::wstring m_name;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
};
