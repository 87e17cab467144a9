// A module of the API that does nothing but report what is done to it.

#include <string>

#include "tests/connectivity/api/modules/Report.h"

namespace {

// Builds text such as "VOLAPI_Initialize(32)". The :: below is needed, for inside the namespace
// this overload hides the global one.
TelaResult Report(const char* function, DWORD argument) {
    return ::Report((function + ("(" + std::to_string(argument) + ")")).c_str());
}

}  // namespace

// __func__ gives the pasted name, so PROBE_INITIALIZE(HUBAPI) reports "HUBAPI_Initialize". The
// second parameter is ignored.
#define PROBE_INITIALIZE(family)                                                  \
    MODULE_EXPORT TelaResult __stdcall family##_Initialize(LONG version, void*) { \
        return Report(__func__, version);                                         \
    }
#define PROBE_FUNCTION(name)                                  \
    MODULE_EXPORT TelaResult __stdcall name(DWORD argument) { \
        return Report(__func__, argument);                    \
    }

#ifndef WITHOUT_INITIALIZE
// A build that defines WITHOUT_INITIALIZE or WITHOUT_TERMINATE lacks that export, so
// GetProcAddress finds nothing under its name.
PROBE_INITIALIZE(VOLAPI)
#endif
#ifndef WITHOUT_TERMINATE
PROBE_FUNCTION(VOLAPI_Terminate)
#endif

PROBE_INITIALIZE(GLUEAPI)
PROBE_INITIALIZE(HUBAPI)
PROBE_INITIALIZE(MEDAPI)
PROBE_INITIALIZE(ReplAPI)
PROBE_FUNCTION(GLUEAPI_Terminate)
PROBE_FUNCTION(HUBAPI_Terminate)
PROBE_FUNCTION(MEDAPI_Terminate)
PROBE_FUNCTION(ReplAPI_Terminate)
PROBE_FUNCTION(TELACancel)
PROBE_FUNCTION(TELACloseDM)
PROBE_FUNCTION(TELACloseFS)
PROBE_FUNCTION(TELACloseSA)
PROBE_FUNCTION(TELAFreeFileDataMemory)
PROBE_FUNCTION(MEDClose)
PROBE_FUNCTION(MEDEndOperation)

// These report the action.
#define PROBE_REGISTRATION(name)                                                       \
    MODULE_EXPORT TelaResult __stdcall name(DWORD, DWORD action, void* /*listener*/) { \
        return Report(__func__, action);                                               \
    }
PROBE_REGISTRATION(TELARegisterDMNotifyIF)
PROBE_REGISTRATION(TELARegisterFSNotifyIF)
PROBE_REGISTRATION(MEDRegisterNotifyIF)

MODULE_EXPORT TelaResult __stdcall MEDChangeLogReadEnd(DWORD log, LONGLONG* /*position*/) {
    return Report(__func__, log);
}

// The sum is right only if caller and module agree on how the structure is passed between the two
// DWORDs: a high word of 3 and a last argument of 4 give "TELARenameFile(7)".
MODULE_EXPORT TelaResult __stdcall TELARenameFile(DWORD, FILETIME byValue, DWORD last) {
    return Report(__func__, byValue.dwHighDateTime + last);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding) {
    // The pointer is null when FreeLibrary unloads the module, and not null when the process ends,
    // which goes unreported.
    if (reason == DLL_PROCESS_DETACH && !processIsEnding) Report("unloaded");
    return TRUE;
}
