// Calendar time for std::time(): the system clock in whole seconds since 1970-01-01 UTC.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

namespace {

// FILETIME counts 100-nanosecond intervals since 1601-01-01 UTC.
constexpr int64_t kFileTimeTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

int64_t CalendarSeconds(int64_t* result) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const int64_t seconds =
        static_cast<int64_t>(ticks / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970;
    if (result != nullptr) {
        *result = seconds;
    }
    return seconds;
}

} // namespace

extern "C" {

// The headers inline time() as a call of the DLL-imported _time64, so the import slot is what
// the compiled code reaches.
using CalendarTimeFunction = int64_t (*)(int64_t*);
CalendarTimeFunction __imp__time64 = &CalendarSeconds;

int64_t _time64(int64_t* result) {
    return CalendarSeconds(result);
}

} // extern "C"
