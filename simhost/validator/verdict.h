// The validator's verdict on a whole run: PASS or FAIL, and the counts behind it.
#pragma once

#include <string>

#include "simhost/validator/check_runner.h"

namespace simhost {

// Why the run fails though no check failed, crashed or hung: every check was skipped, or the
// module answered neither a notifier nor a menu command (both lifecycle checks skipped), so
// that nothing it does after start-up was exercised. "" when that is not so.
std::string NothingExercised(const ValidationReport& report);

bool Passes(const ValidationReport& report);

// "PASS: 107 checks: 100 passed, 0 failed, 0 crashed, 0 hung, 7 skipped", with the warnings
// counted when there are any and the reason when nothing was exercised.
std::string VerdictLine(const ValidationReport& report);

} // namespace simhost
