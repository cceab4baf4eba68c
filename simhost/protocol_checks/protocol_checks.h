// The checks that hold any module speaking this protocol to its rules, each group added to the
// validator's list (validator/checks.cpp) in the order it runs them.
#pragma once

#include <vector>

#include "simhost/protocol_checks/check.h"

namespace simhost {

void AddLifecycleChecks(std::vector<ValidatorCheck>& checks);
void AddRefusedSuiteChecks(std::vector<ValidatorCheck>& checks);
void AddFaultSweepChecks(std::vector<ValidatorCheck>& checks);
void AddPersistentSweepCheck(std::vector<ValidatorCheck>& checks);
void AddFailureReportChecks(std::vector<ValidatorCheck>& checks);

} // namespace simhost
