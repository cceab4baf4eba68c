// The validator's runner: runs each named check (checks.h) in a child process of its own
// with a time limit and gathers what each found into a report (reports.h writes it out). The child
// is this same program started again with a hidden argument naming the check (see
// RunCheckInThisProcess), so a crash or a hang ends only that check.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "simhost/validator/checks.h"

namespace simhost {

struct CheckResult {
    std::string name;
    std::string description;
    bool passed = false;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    uint64_t faultsFired = 0;
    double seconds = 0;
};

struct ValidationReport {
    std::string module;
    uint64_t seed = 0;
    std::vector<CheckResult> checks;
    double seconds = 0;

    size_t failures() const;
    uint64_t faultsFired() const;
};

struct ValidationOptions {
    std::string program; // this program's own file, started again for each check
    // Arguments that make the program run one check: the program gets
    // childArguments + {check name, module, seed, first host call}.
    std::vector<std::string> childArguments;
    std::string module;
    uint64_t seed = 1;
    std::vector<const ValidatorCheck*> checks;
    double timeoutSeconds = 60;
    std::function<void(const CheckResult&)> onResult; // told as each check ends
};

ValidationReport RunValidation(const ValidationOptions& options);

// The child's side: runs the named check here and writes its findings to out, line by line, in
// the form RunValidation reads. Returns the child's exit status (0 passed, 1 failed, 2 no such
// check).
int RunCheckInThisProcess(const std::string& name, const CheckOptions& options, std::ostream& out);

} // namespace simhost
