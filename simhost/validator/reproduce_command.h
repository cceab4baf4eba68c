// The one command line that runs a check again exactly as the validator ran it.
#pragma once

#include <string>

#include "simhost/validator/check_runner.h"

namespace simhost {

// "PROGRAM validate --module FILE --only '^NAME$' --seed N", with "--from K" for a sweep that
// went wrong at host call K, and every other option that changes what a check does or where it
// writes when it was not the default: "--timeout S", "--time-limit S", "--replay-dir DIR"; each
// word quoted for the shell of this platform where it needs it.
std::string ReproduceCommand(const ValidationOptions& options, const CheckResult& result);

} // namespace simhost
