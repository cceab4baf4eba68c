// The validator's results written for machines: JUnit XML (for CI dashboards) and JSON.
#pragma once

#include <ostream>

#include "simhost/validator/check_runner.h"

namespace simhost {

void WriteJUnitReport(const ValidationReport& report, std::ostream& out);
void WriteJsonReport(const ValidationReport& report, std::ostream& out);

} // namespace simhost
