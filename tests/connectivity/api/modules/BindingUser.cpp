// A DLL that contains the binding, as the product does.

#include "connectivity/api/TelaStubs.h"
#include "tests/connectivity/api/modules/Report.h"

MODULE_EXPORT TelaResult Bind() {
    return VOLAPI_Initialize(32, nullptr);
}

MODULE_EXPORT TelaResult Unbind() {
    return VOLAPI_Terminate(0);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding) {
    if (reason == DLL_PROCESS_DETACH && !processIsEnding) Report("user unloaded");
    return TRUE;
}
