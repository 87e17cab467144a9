#include <windows.h>

// The modules start no C runtime: they hold only jumps into the phones, and starting one would be
// most of what each load and unload of a module costs.
extern "C" BOOL WINAPI ModuleEntry(HINSTANCE, DWORD, void*) {
    return TRUE;
}
