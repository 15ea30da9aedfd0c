// The DLL entry point: the plug-in keeps no per-process or per-thread state
// that would need setting up, so every notification is accepted.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
    return TRUE;
}
