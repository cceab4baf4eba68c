// How snugview/about judges what choosing the about item did: kept apart from the check's run so
// that each rule can be tried on a host whose message box and pages are made up for it.
#pragma once

#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"

namespace simhost {

// One message of the about text's shape, then the product's page opened once when the host can
// open pages (pages) and never when it cannot; each rule broken adds its problem.
void JudgeAbout(const SimHost& host, bool pages, std::vector<std::string>& problems);

} // namespace simhost
