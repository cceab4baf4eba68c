// Seconds on the clock that never goes back: a change of the system's time must neither end a
// child early nor let it run past its limit. Only the difference of two readings means anything.
#pragma once

#include <chrono>

namespace simhost {

inline double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace simhost
