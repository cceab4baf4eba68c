// simhost validate: the named checks against a module, each in a child process.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "simhost/validator/check_runner.h"

namespace simhost_tool {

struct ValidateOptions {
    std::string program; // this program, started again for each check
    std::string module;
    std::optional<uint64_t> seed; // unset: drawn from the clock and printed
    std::string junit;
    std::string json;
    bool jsonGiven = false; // --json, with or without a file
    std::string only;       // regular expression over check names; "" for all
    double messageSeconds = simhost::kDefaultMessageSeconds; // --timeout
    double processSeconds = simhost::kCheckProcessSeconds;   // --time-limit
    bool listOnly = false;    // with json "": the list as JSON on the standard output
    uint64_t from = 1;        // --from: the host call sweeps start at
    unsigned jobs = 1;        // --jobs: checks run at once
    std::string replayFolder; // --replay-dir; "" for the system's temporary folder
};

// One check at a time per core, as the default of --jobs.
unsigned DefaultJobs();

// Exit status: 0 PASS (verdict.h), 1 FAIL, 2 bad usage (a bad pattern, no matching
// check, an output file that cannot be written, a module that cannot be loaded).
int Validate(const ValidateOptions& options, std::ostream& out, std::ostream& err);

} // namespace simhost_tool
