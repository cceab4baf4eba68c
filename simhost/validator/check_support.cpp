// Helpers of the validator's checks.
#include "simhost/validator/check_support.h"

namespace simhost::detail {

bool LoadForCheck(SimHost& host, const CheckOptions& options, CheckFindings& findings) {
    if (host.LoadModule(options.module))
        return true;
    findings.problems.push_back(host.module().error());
    return false;
}

void AddProblems(CheckFindings& findings, const std::vector<std::string>& problems,
                 const std::string& prefix) {
    for (const std::string& problem : problems)
        findings.problems.push_back(prefix + problem);
}

std::vector<std::string> SuitesHeld(const SimHost& host) {
    std::vector<std::string> held;
    for (size_t i = 0; i < kGrantedSuiteCount; ++i) {
        if (host.suiteUse(i).useCount != 0)
            held.push_back(kGrantedSuites[i].name);
    }
    return held;
}

} // namespace simhost::detail
