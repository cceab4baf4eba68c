// `simhost session --replay FILE`: a random sequence written by the `sequence/random` check (or
// by hand), run again and judged as the check judged it.
#pragma once

#include <ostream>
#include <string>

namespace simhost {

// Which module a replay runs.
struct ReplayModule {
    std::string given;    // --module as the user gave it; "" when not given
    std::string fallback; // the build's own module, for a file that records none; "" when none
};

// The file's recorded module runs unless --module names one: a recorded module whose bytes
// have changed since is refused, and one given that differs from the recorded is run with a
// note that says so. A version 1 file records none: --module's or the build's own runs.
//
// Prints every message's answer, the faults that fired, the call counts and what the judge
// found. Exit status: 0 the run kept every rule, 1 it broke one, 2 a bad file, a module that
// cannot be loaded or is not the one recorded (nothing is run then), or a step the module gives
// no means to send (the run stops there).
int ReplaySequence(const ReplayModule& module, const std::string& file, std::ostream& out,
                   std::ostream& err);

} // namespace simhost
