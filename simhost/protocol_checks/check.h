// What a check of the validator is: a named, self-contained run against a module file, and what
// it finds. The validator runs each in a child process of its own (validator/check_runner.h), so
// that a crash or a hang ends only that check; the checks themselves are plain functions and can
// run in any process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace simhost {

struct CheckOptions {
    std::string module;
    uint64_t seed = 1;
    // A sweep starts at this host call (a resumed sweep starts past the run that ended its process
    // early).
    uint64_t from = 1;
    // Where sequence/random writes the replay file of a failing sequence; "" for the system's
    // temporary folder.
    std::string replayFolder;
};

struct CheckFindings {
    std::vector<std::string> problems; // empty: the check passed
    // Not empty: the check does not apply to this module, for this reason; it neither passed
    // nor failed.
    std::string skippedBecause;
    std::vector<std::string> notes;
    uint64_t faultsFired = 0; // planned failures that happened
    // A sweep: the host call whose run first found a problem (0: none), where a rerun starts.
    uint64_t firstFailingCall = 0;
    // The check passed, yet found something a reader should know (never a rule broken).
    std::vector<std::string> warnings;
};

// A sweep tells, before each run, which host call that run fails, so that whoever watches can
// say which call a crash came from and resume after it.
using SweepProgress = std::function<void(uint64_t failedCall)>;

struct ValidatorCheck {
    std::string name; // "lifecycle/startup-shutdown", "refuse-suite/AI Art Suite", ...
    std::string description;
    bool sweep = false; // resumable past an early end through CheckOptions::from
    std::function<CheckFindings(const CheckOptions&, const SweepProgress&)> run;
    // When the check is skipped rather than judged, in words (`validate --list --json`); empty
    // when it never is, but for the start-up hang that skips every check not yet started. A
    // check judges only what the module gives it: with nothing to exercise it is skipped, never
    // passed.
    std::string skippedWhen = {}; // NOLINT(readability-redundant-member-init)
};

} // namespace simhost
