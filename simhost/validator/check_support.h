// What the validator's checks share: loading the module and gathering problems.
#pragma once

#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/validator/checks.h"
#include "simhost/validator/validation_session.h"

namespace simhost::detail {

// Loads the module into host; a module that cannot be loaded is the check's one problem.
bool LoadForCheck(SimHost& host, const CheckOptions& options, CheckFindings& findings);

void AddProblems(CheckFindings& findings, const std::vector<std::string>& problems,
                 const std::string& prefix = "");

// The suites the module holds right now, by name.
std::vector<std::string> SuitesHeld(const SimHost& host);

} // namespace simhost::detail
