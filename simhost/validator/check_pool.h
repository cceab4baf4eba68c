// Running the validator's checks several at a time (check_pool.cpp), each in child processes of
// its own (check_runner.h).
#pragma once

#include "simhost/validator/check_runner.h"

namespace simhost {

// Runs options.checks, options.jobs at a time. Once lifecycle/startup-shutdown has found that
// the module hangs in start-up, the checks not yet started are skipped: every one of them
// would wait out the same time limit to learn the same thing.
ValidationReport RunValidation(const ValidationOptions& options);

} // namespace simhost
