// The host's calendar time, shared by the platform files that make the module read it.
#include "simhost/engine/host_clock.h"

#include <atomic>
#include <limits>

namespace simhost {

namespace {

// The module may read the calendar from any thread it starts; one atomic word holds the whole
// state, this value meaning "the system's time".
constexpr int64_t kSystemTime = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> gHostTime{kSystemTime};

} // namespace

void SetHostCalendarTime(int64_t secondsSince1970) {
    gHostTime.store(secondsSince1970);
}

void UseSystemCalendarTime() {
    gHostTime.store(kSystemTime);
}

std::optional<int64_t> HostCalendarTime() {
    const int64_t now = gHostTime.load();
    if (now == kSystemTime)
        return std::nullopt;
    return now;
}

} // namespace simhost
