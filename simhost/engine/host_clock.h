// The calendar time the module reads. Normally the system's; a check that must see what a module
// does as time passes sets the host's own instead, so that nothing waits for the real clock.
//
// How the host's time reaches the module's code is the platform's business (host_clock_posix.cpp,
// host_clock_windows.cpp); HostClockReaches says whether it does for the code loaded now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simhost/engine/module_code.h"

namespace simhost {

// From now on the module reads this calendar time, in whole seconds since 1970-01-01 UTC.
void SetHostCalendarTime(int64_t secondsSince1970);
// From now on the module reads the system's calendar time again.
void UseSystemCalendarTime();

// Called after every load of the module's code, so that fresh code reads the host's time too.
void AttachHostClock(const ModuleCode& code);

struct ClockReach {
    bool reaches = false;
    std::string why; // when it does not: why, in words
};
// Whether the code loaded now reads the host's calendar time when one is set.
ClockReach HostClockReaches(const ModuleCode& code);

// The host's calendar time while one is set.
std::optional<int64_t> HostCalendarTime();

} // namespace simhost
