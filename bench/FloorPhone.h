#pragma once

#include <string>

#include "bench/Api.h"

namespace bench {

// The floor's way to one phone: its device manager and content access for as long as it lives, and
// its file system for one operation at a time. Like the product, each operation opens the file
// system on the medium that the phone prefers. It closes it at its end, for the product ends the
// family when it reopens its own. Build it once the product has opened what it uses.
class FloorPhone {
public:
    explicit FloorPhone(std::wstring serialNumber);
    ~FloorPhone();

    FloorPhone(const FloorPhone&) = delete;
    FloorPhone& operator=(const FloorPhone&) = delete;

    // Throws for a result that is not kTelaOk.
    static void Check(TelaResult result, const char* function);

    const Api& api = Api::Bound();
    const std::wstring& SerialNumber() const { return m_serialNumber; }

    void OpenFileSystem();
    void CloseFileSystem();
    TelaHandle FileSystem() const { return m_fileSystem; }

    // Opened on first use.
    TelaHandle ContentAccess();
    TelaHandle ContentOperation();

private:
    TelaMedium PreferredMedium() const;

    const std::wstring m_serialNumber;
    TelaHandle m_manager = 0;
    TelaHandle m_fileSystem = 0;
    TelaHandle m_access = 0;
    TelaHandle m_operation = 0;
};

}  // namespace bench
