// What `simhost validate --list --json` tells about each check, beyond its name and description.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "simhost/validator/checks.h"

namespace simhost {

// "lifecycle" for "lifecycle/menu-go": the part of the name before its first '/'.
std::string CheckGroup(const std::string& name);

// When the check is skipped rather than judged, in words; "" when it never is (but for the
// start-up hang that skips every check not yet started).
std::string WhenSkipped(const ValidatorCheck& check);

// A JSON array of {name, group, description, sweep, skippedWhen} objects, one per check.
void WriteCheckList(const std::vector<const ValidatorCheck*>& checks, std::ostream& out);

} // namespace simhost
