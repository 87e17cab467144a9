#pragma once

#include <optional>
#include <string>

#include "tests/support/PhoneTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/host/InstalledHost.h"

inline constexpr wchar_t kComponentName[] = L"KFileSystemTransfer.dll";

// A PC on which the host, the connectivity software and the real DLL are installed. It has a
// temporary folder of its own and no refresh records. No phone is plugged in yet.
// Declare it ahead of whatever holds an object, because it ends with ExpectNothingLeft.
class Platform {
public:
    Platform();
    ~Platform();

    // What TMP names, and the folder below it into which files are fetched.
    const TempFolder& Temp() const { return m_temp; }
    std::wstring FetchFolder() const { return m_temp / L"FileSystemTemp"; }

    HRESULT CanUnloadNow() const { return m_component.CanUnloadNow(); }
    // For an object that ends on another thread. False when the deadline passed.
    [[nodiscard]] bool WaitUntilUnloadable() const;

    // Fails the test unless the DLL may be unloaded, no host object is alive, the phone's books
    // balance and neither stand-in has complained.
    void ExpectNothingLeft() const;
    // Between the runs of one test: forgets rules, counts, refresh records and fetched files.
    void Reset() const;

private:
    TempFolder m_temp;
    std::wstring m_formerTemp;
    InstalledHost m_host;
    AuditedApi m_api;
    RegisteredServer m_component{kComponentName};
};

// The text of a phone's LastRefresh; nothing when there is none.
std::optional<std::wstring> RefreshRecordOf(const std::wstring& serialNumber);
void WriteRefreshRecord(const std::wstring& serialNumber, const std::wstring& text);
