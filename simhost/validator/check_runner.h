// The validator's runner: runs each named check (checks.h) in a child process of its own
// with a time limit and gathers what each found into a report (reports.h writes it out). The child
// is this same program started again with a hidden argument naming the check (see
// RunCheckInThisProcess), so a crash or a hang ends only that check. The child reports over a
// channel file the parent names (child_channel.h), never over the standard output it shares
// with the module.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/validator/checks.h"

namespace simhost {

struct CheckResult {
    std::string name;
    std::string description;
    bool passed = false;
    // Not empty: the check did not apply to the module, for this reason. A skipped check has
    // not passed, and it has not failed either.
    std::string skippedBecause;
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
    size_t skips() const;
    uint64_t faultsFired() const;
};

// The longest one message may take in a check before the check is ended as hung (every message
// of the validator's documents takes milliseconds), and the longest a check's child process
// may run in all, should it end neither by itself nor through its own watchdog.
inline constexpr double kDefaultMessageSeconds = 5;
inline constexpr double kCheckProcessSeconds = 900;

struct ValidationOptions {
    std::string program; // this program's own file, started again for each check
    // Arguments that make the program run one check: the program gets childArguments +
    // {check name, module, seed, first host call, channel file, message limit in seconds}.
    std::vector<std::string> childArguments;
    std::string module;
    uint64_t seed = 1;
    std::vector<const ValidatorCheck*> checks;
    double messageSeconds = kDefaultMessageSeconds;
    double processSeconds = kCheckProcessSeconds;
    std::function<void(const CheckResult&)> onResult; // told as each check ends
};

ValidationReport RunValidation(const ValidationOptions& options);

// Loads the module in a child process, as every check does: "" when it loads, otherwise why it
// does not ("cannot load ...: No such file or directory", "... has no PluginMain", a crash).
std::string ProbeModuleLoad(const ValidationOptions& options);

// The child's side: runs the named check here and hands its findings, line by line, to
// writeLine (the channel to the parent) in the form RunValidation reads. Returns the child's
// exit status (0 passed, 1 failed, 2 no such check).
int RunCheckInThisProcess(const std::string& name, const CheckOptions& options,
                          const std::function<void(std::string_view)>& writeLine);

} // namespace simhost
