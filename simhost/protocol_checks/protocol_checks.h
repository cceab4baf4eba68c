// The checks that hold any module speaking this protocol to its rules, each group added to the
// validator's list (validator/checks.cpp) in the order it runs them.
#pragma once

#include <vector>

#include "simhost/protocol_checks/check.h"

namespace simhost {

// When a sweep over every host call is skipped: a module that makes no host call.
inline constexpr char kSweepSkippedWhen[] =
    "no host call of the session could be failed: the module makes none";

void AddLifecycleChecks(std::vector<ValidatorCheck>& checks);
void AddRefusedSuiteChecks(std::vector<ValidatorCheck>& checks);
void AddFaultSweepChecks(std::vector<ValidatorCheck>& checks);
void AddPersistentSweepCheck(std::vector<ValidatorCheck>& checks);
void AddFailureReportChecks(std::vector<ValidatorCheck>& checks);

} // namespace simhost
