// The validator's checks: every check in the order it runs them, and what `simhost validate
// --list --json` tells about each, beyond its name and description.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "simhost/protocol_checks/check.h"

namespace simhost {

// Every check, in the order the validator runs them (checks.cpp).
const std::vector<ValidatorCheck>& ValidatorChecks();
const ValidatorCheck* FindValidatorCheck(const std::string& name);

// "lifecycle" for "lifecycle/menu-go": the part of the name before its first '/'.
std::string CheckGroup(const std::string& name);

// A JSON array of {name, group, description, sweep, skippedWhen} objects, one per check; each
// check says itself when it is skipped (ValidatorCheck::skippedWhen).
void WriteCheckList(const std::vector<const ValidatorCheck*>& checks, std::ostream& out);

} // namespace simhost
