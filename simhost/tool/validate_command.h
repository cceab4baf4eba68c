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
    std::string only; // regular expression over check names; "" for all
    double messageSeconds = simhost::kDefaultMessageSeconds; // --timeout
    bool listOnly = false;
};

// Exit status: 0 every check passed, 1 one failed, 2 bad usage (a bad pattern, no matching
// check, an output file that cannot be written, a module that cannot be loaded).
int Validate(const ValidateOptions& options, std::ostream& out, std::ostream& err);

// The hidden entry of the child process:
//   simhost --run-check NAME MODULE SEED FROM CHANNEL MESSAGE-SECONDS
inline constexpr const char* kRunCheckArgument = "--run-check";
int RunCheckChild(int argc, char** argv);

} // namespace simhost_tool
