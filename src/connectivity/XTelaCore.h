#pragma once

#include <string>

#include "connectivity/XTELAContentAccess.h"
#include "connectivity/XTELADeviceManager.h"
#include "connectivity/XTELAFileSystem.h"
#include "connectivity/XTELASynchronization.h"
#include "utility/XLock.h"

// One COM object's way to the phones: it owns the four wrappers and opens them on demand.
//
// Opening and closing take turns, so a thread that aborts may ask for a wrapper while the worker
// does. Calls on the wrappers themselves are not guarded.
//
// A release of the connectivity software closes every wrapper, whose handle the module took with
// it. The getters then open them again, once the family is loaded again, and the device manager
// registers its listener again; what happened on the phones in between is not heard of.
class CXTelaCore {
public:
    CXTelaCore() = default;
    ~CXTelaCore() { Uninitialize(); }

    CXTelaCore(const CXTelaCore&) = delete;
    CXTelaCore& operator=(const CXTelaCore&) = delete;

    // Initialises the common family once. Every getter begins with it.
    void Initialize();
    // Closes everything; errors are logged. Takes no turn, because unregistering a listener may
    // wait for a notification that is using this object. No other thread may be using it.
    void Uninitialize() noexcept;

    // A wrapper that is open on the phone is handed out as it is, whatever its medium.
    CXTELADeviceManager& GetDeviceManager();
    CXTELAFileSystem& GetFileSystem(const std::wstring& serialNumber, TelaMedium medium);
    CXTELAContentAccess& GetContentAccess(const std::wstring& serialNumber, TelaMedium medium);

    // Closes the file system if it is open on this phone; an empty serial number means any phone.
    void ClearFileSystem(const std::wstring& serialNumber);
    // Opens the file system on this phone and medium, closing it first wherever it is open.
    CXTELAFileSystem& ReopenFileSystem(const std::wstring& serialNumber, TelaMedium medium);
    // Ends the file system's running call, if it is open. Takes no turn, so that a callback of that
    // call may use it while another thread opens a wrapper; the caller keeps the file system open.
    void CancelFileSystem();

    static std::wstring GetErrorDescription(TelaResult result);

private:
    CXCOMLock m_lock;
    CXTelaFamilyReference m_commonFamily;
    CXTELADeviceManager m_deviceManager{this};
    CXTELAFileSystem m_fileSystem{this};
    CXTELASynchronization m_synchronization{this};
    CXTELAContentAccess m_contentAccess{this};
};
