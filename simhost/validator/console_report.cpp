// The console report of a validation run.
#include "simhost/validator/console_report.h"

#include <string>

#include "simhost/text/number_text.h"
#include "simhost/validator/verdict.h"

namespace simhost {

namespace {

std::string SecondsWithUnit(double seconds) {
    return FixedDecimal(seconds, 2) + " s";
}

// Eight columns wide, failing statuses in capitals so that they stand out.
const char* StatusWord(CheckStatus status) {
    switch (status) {
    case CheckStatus::Passed:
        return "  pass  ";
    case CheckStatus::Warning:
        return "  warn  ";
    case CheckStatus::Skipped:
        return "  skip  ";
    case CheckStatus::Failed:
        return "  FAIL  ";
    case CheckStatus::Crashed:
        return "  CRASH ";
    case CheckStatus::Hung:
        return "  HUNG  ";
    }
    return "  FAIL  ";
}

// Under the check's name, clear of the status column.
constexpr const char* kFindingIndent = "          ";

} // namespace

void PrintCheckResult(const CheckResult& check, std::ostream& out) {
    out << StatusWord(check.status) << check.name << "  (" << SecondsWithUnit(check.seconds);
    if (check.faultsFired != 0)
        out << ", " << CountOf(check.faultsFired, "fault") << " fired";
    out << ")\n";
    for (const std::string& problem : check.problems)
        out << kFindingIndent << problem << "\n";
    for (const std::string& warning : check.warnings)
        out << kFindingIndent << "warning: " << warning << "\n";
    if (!check.skippedBecause.empty())
        out << kFindingIndent << "skipped: " << check.skippedBecause << "\n";
    out.flush();
}

void PrintRunEnd(const ValidationReport& report, std::ostream& out) {
    for (const CheckResult& check : report.checks) {
        if (IsFailing(check.status))
            out << "  " << StatusName(check.status) << ": " << check.name
                << "\n    reproduce: " << check.reproduce << "\n";
    }
    out << CountOf(report.faultsFired(), "fault") << " fired; " << SecondsWithUnit(report.seconds)
        << "\n"
        << VerdictLine(report) << "\n";
}

} // namespace simhost
