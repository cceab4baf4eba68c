// Helpers of the validator's checks.
#include "simhost/protocol_checks/check_support.h"

namespace simhost {

bool LoadForCheck(SimHost& host, const CheckOptions& options, CheckFindings& findings) {
    host.SetStrict(true);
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

void ForEachDocument(
    const CheckOptions& options, CheckFindings& findings,
    const std::function<void(SimHost& host, CheckFindings& findings)>& perDocument) {
    for (const ValidationDocument& document : ValidationDocuments(options.seed)) {
        CheckFindings found;
        {
            SimHost host;
            if (!LoadForCheck(host, options, findings))
                return;
            document.build(host);
            perDocument(host, found);
        }
        const std::string prefix = "document '" + document.name + "': ";
        AddProblems(findings, found.problems, prefix);
        for (const std::string& note : found.notes)
            findings.notes.push_back(prefix + note);
        findings.faultsFired += found.faultsFired;
    }
}

std::string SummariseRun(const std::vector<std::string>& problems) {
    constexpr size_t kProblemsShownPerRun = 3;
    std::string text;
    for (size_t i = 0; i < problems.size() && i < kProblemsShownPerRun; ++i)
        text += (i == 0 ? "" : "; ") + problems[i];
    if (problems.size() > kProblemsShownPerRun)
        text += "; and " + std::to_string(problems.size() - kProblemsShownPerRun) + " more";
    return text;
}

std::vector<std::string> SuitesHeld(const SimHost& host) {
    std::vector<std::string> held;
    for (size_t i = 0; i < kGrantedSuiteCount; ++i) {
        if (host.suiteUse(i).useCount != 0)
            held.push_back(kGrantedSuites[i].name);
    }
    return held;
}

std::string NoFaultFiredReason(uint64_t from) {
    return "no fault fired: the module made no host call from call " + std::to_string(from) +
           " on that could be failed";
}

} // namespace simhost
