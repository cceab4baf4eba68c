// The validator's verdict on a whole run: PASS or FAIL, and the counts behind it.
#pragma once

#include <string>

#include "simhost/validator/check_runner.h"

namespace simhost {

// Why nothing the module does after start-up was exercised: every check was skipped, the module
// never finished start-up, or it answered neither a notifier nor a menu command (both lifecycle
// checks skipped). "" when that is not so. With no check failed, crashed or hung, a reason
// fails the run alone.
std::string NothingExercised(const ValidationReport& report);

bool Passes(const ValidationReport& report);

// "PASS: 107 checks: 100 passed, 0 failed, 0 crashed, 0 hung, 7 skipped", with the warnings
// counted when there are any and the reason when nothing was exercised.
std::string VerdictLine(const ValidationReport& report);

} // namespace simhost
