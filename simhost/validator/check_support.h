// What the validator's checks share: loading the module and gathering problems.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/session/session_judge.h"
#include "simhost/validator/checks.h"
#include "simhost/validator/validation_session.h"

namespace simhost::detail {

// Loads the module into host; a module that cannot be loaded is the check's one problem.
bool LoadForCheck(SimHost& host, const CheckOptions& options, CheckFindings& findings);

void AddProblems(CheckFindings& findings, const std::vector<std::string>& problems,
                 const std::string& prefix = "");

// Runs perDocument once for each of the validation documents (validation_session.h), each on a
// fresh host with the module loaded and the document built; what it finds is named after the
// document. Stops at a module that cannot be loaded.
void ForEachDocument(
    const CheckOptions& options, CheckFindings& findings,
    const std::function<void(SimHost& host, CheckFindings& findings)>& perDocument);

// The suites the module holds right now, by name.
std::vector<std::string> SuitesHeld(const SimHost& host);

} // namespace simhost::detail
