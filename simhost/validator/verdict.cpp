// The verdict on a whole run.
#include "simhost/validator/verdict.h"

#include "simhost/text/number_text.h"

namespace simhost {

namespace {

const CheckResult* Find(const ValidationReport& report, const std::string& name) {
    for (const CheckResult& check : report.checks) {
        if (check.name == name)
            return &check;
    }
    return nullptr;
}

bool Skipped(const CheckResult* check) {
    return check != nullptr && check->status == CheckStatus::Skipped;
}

} // namespace

std::string NothingExercised(const ValidationReport& report) {
    if (report.checks.empty() || report.skips() == report.checks.size())
        return "every check was skipped: nothing was exercised";
    // A module that never finished starting had no chance to register or add anything: the
    // start-up is what to name, not what the checks after it could not see.
    for (const CheckResult& check : report.checks) {
        if (check.hungInStartup)
            return "the module never finished start-up (" + check.name +
                   "): nothing it does after start-up was exercised";
    }
    // A module may do all its work in a notifier, or all of it in a menu command; one that has
    // neither does nothing a check could judge after start-up.
    if (Skipped(Find(report, "lifecycle/notifications")) &&
        Skipped(Find(report, "lifecycle/menu-go")))
        return "the module registered no notifier and no menu item: nothing it does after "
               "start-up was exercised";
    return "";
}

bool Passes(const ValidationReport& report) {
    return report.failures() == 0 && NothingExercised(report).empty();
}

std::string VerdictLine(const ValidationReport& report) {
    std::string line = std::string(Passes(report) ? "PASS" : "FAIL") + ": " +
                       CountOf(report.checks.size(), "check") + ": " +
                       std::to_string(report.count(CheckStatus::Passed)) + " passed, " +
                       std::to_string(report.count(CheckStatus::Failed)) + " failed, " +
                       std::to_string(report.count(CheckStatus::Crashed)) + " crashed, " +
                       std::to_string(report.count(CheckStatus::Hung)) + " hung, " +
                       std::to_string(report.skips()) + " skipped";
    if (const size_t warned = report.count(CheckStatus::Warning); warned != 0)
        line += ", " + std::to_string(warned) + " with warnings";
    if (const std::string nothing = NothingExercised(report); !nothing.empty())
        line += "; " + nothing;
    return line;
}

} // namespace simhost
