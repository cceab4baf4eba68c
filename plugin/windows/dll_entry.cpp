// The module's DLL entry: static construction on load, static destruction on unload, and the
// per-thread clean-up that the runtime's thread-local storage asks for. It does nothing of the
// plug-in's own: all plug-in work starts with the host's first call of PluginMain.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "plugin/windows/exit_functions.h"
#include "plugin/windows/thread_key_destructors.h"

// Bounds laid down by the linker script around the .ctors and .dtors sections: a -1 sentinel,
// the entries, and a terminating null.
extern "C" void (*__CTOR_LIST__[])();
extern "C" void (*__DTOR_LIST__[])();

namespace {

void RunDestructorList() {
    for (auto* entry = __DTOR_LIST__ + 1; *entry != nullptr; ++entry) {
        (*entry)();
    }
}

// Constructors run last entry first, as GCC lays them down in reverse.
void RunConstructorList() {
    size_t count = 0;
    while (__CTOR_LIST__[count + 1] != nullptr) {
        ++count;
    }
    for (size_t i = count; i > 0; --i) {
        __CTOR_LIST__[i]();
    }
}

} // namespace

extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        snugview_runtime::RegisterExitFunction(&RunDestructorList);
        RunConstructorList();
        break;
    case DLL_THREAD_DETACH:
        snugview_runtime::RunThreadKeyDestructors();
        break;
    case DLL_PROCESS_DETACH:
        snugview_runtime::RunExitFunctions();
        snugview_runtime::RunThreadKeyDestructors();
        break;
    default:
        break;
    }
    return TRUE;
}
