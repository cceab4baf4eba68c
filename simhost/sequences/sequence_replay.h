// `simhost session --replay FILE`: a random sequence written by the `sequence/random` check (or
// by hand), run again and judged as the check judged it.
#pragma once

#include <ostream>
#include <string>

namespace simhost {

// Prints every message's answer, the faults that fired, the call counts and what the judge
// found. Exit status: 0 the run kept every rule, 1 it broke one, 2 a bad file or a module that
// cannot be loaded (nothing is run then).
int ReplaySequence(const std::string& module, const std::string& file, std::ostream& out,
                   std::ostream& err);

} // namespace simhost
