// What `simhost validate` prints on the console for people: a block for each check as it ends,
// then the checks that went wrong with the command that reproduces each, and the verdict.
#pragma once

#include <ostream>

#include "simhost/validator/check_runner.h"

namespace simhost {

// "  pass  NAME  (0.12 s, 3 faults fired)", then each problem, each warning ("warning: ...")
// and the reason it was skipped ("skipped: ..."), each indented ten columns. Notes are left to
// the JUnit and JSON reports. Flushed, so that a long run shows each check as it ends.
void PrintCheckResult(const CheckResult& check, std::ostream& out);

// Each check that failed, crashed or hung with its reproduce line, the faults fired and the
// run's time, and the verdict line (verdict.h).
void PrintRunEnd(const ValidationReport& report, std::ostream& out);

} // namespace simhost
