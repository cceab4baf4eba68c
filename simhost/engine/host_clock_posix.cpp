// The host's calendar time as the module's code reads it on ELF systems.
//
// Contract: while a host time is set, every call of time() in the process, the module's among
// them, answers it; otherwise time() answers the system's calendar time, as the C library's does.
// The dynamic linker binds the module's time() to the first definition in the process's global
// scope, which is the program's own when the program exports it: every program that links the
// engine does (its link options). Only time() is replaced: a module that reads the calendar
// another way (clock_gettime, gettimeofday) reads the system's.
#include <dlfcn.h>

#include <ctime>

#include "simhost/engine/host_clock.h"

// The C library's header names the parameter with a name reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" time_t time(time_t* result) noexcept {
    time_t now = 0;
    if (const std::optional<int64_t> host = simhost::HostCalendarTime()) {
        now = static_cast<time_t>(*host);
    } else {
        timespec system{};
        clock_gettime(CLOCK_REALTIME, &system);
        now = system.tv_sec;
    }
    if (result != nullptr)
        *result = now;
    return now;
}

namespace simhost {

void AttachHostClock(const ModuleCode&) {
    // The dynamic linker binds every fresh load to the program's time() by itself.
}

ClockReach HostClockReaches(const ModuleCode&) {
    // What the process's global scope finds is what a module's time() is bound to.
    if (dlsym(RTLD_DEFAULT, "time") == reinterpret_cast<void*>(&time))
        return {true, {}};
    return {false, "this program does not export its time(), so a module reads the system's "
                   "calendar time"};
}

} // namespace simhost
