// The validator's machine-readable results: JUnit XML (for CI dashboards) and JSON.
#include "simhost/validator/reports.h"

#include <string>

#include "simhost/json/json_document.h"
#include "simhost/text/number_text.h"
#include "simhost/text/xml_text.h"
#include "simhost/validator/verdict.h"

namespace simhost {

namespace {

// Named and numbered as simhost's other files are, so that a reader can tell this report from a
// trace or a sequence file and refuse a layout it does not know.
constexpr const char* kJsonReportFormat = "simhost-validation-report";
constexpr int kJsonReportVersion = 1;

std::string SecondsToTheMillisecond(double seconds) {
    return FixedDecimal(seconds, 3);
}

// The checks' names read "family/detail"; JUnit shows the family as the class.
std::string Family(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(0, slash);
}

Json TextOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

} // namespace

void WriteJUnitReport(const ValidationReport& report, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"simhost validate\" tests=\"" << report.checks.size()
        << "\" failures=\"" << report.failures() << "\" skipped=\"" << report.skips()
        << "\" time=\"" << SecondsToTheMillisecond(report.seconds) << "\">\n"
        << "  <testsuite name=\"" << XmlEscape(report.module) << "\" tests=\""
        << report.checks.size() << "\" failures=\"" << report.failures() << "\" skipped=\""
        << report.skips() << "\" time=\"" << SecondsToTheMillisecond(report.seconds) << "\">\n"
        << "    <properties>\n"
        << "      <property name=\"seed\" value=\"" << report.seed << "\"/>\n"
        << "      <property name=\"faultsFired\" value=\"" << report.faultsFired() << "\"/>\n"
        << "    </properties>\n";
    for (const CheckResult& check : report.checks) {
        out << "    <testcase classname=\"" << XmlEscape(Family(check.name)) << "\" name=\""
            << XmlEscape(check.name) << "\" time=\"" << SecondsToTheMillisecond(check.seconds)
            << "\"";
        if (check.status == CheckStatus::Passed && check.notes.empty()) {
            out << "/>\n";
            continue;
        }
        out << ">\n";
        if (check.status == CheckStatus::Skipped)
            out << "      <skipped message=\"" << XmlEscape(check.skippedBecause) << "\"/>\n";
        else if (IsFailing(check.status)) {
            out << "      <failure type=\"" << StatusName(check.status) << "\" message=\""
                << XmlEscape(check.problems.front()) << "\">";
            for (const std::string& problem : check.problems)
                out << XmlEscape(problem) << "\n";
            out << "reproduce: " << XmlEscape(check.reproduce) << "\n</failure>\n";
        }
        if (!check.notes.empty() || !check.warnings.empty()) {
            out << "      <system-out>";
            for (const std::string& warning : check.warnings)
                out << "warning: " << XmlEscape(warning) << "\n";
            for (const std::string& note : check.notes)
                out << XmlEscape(note) << "\n";
            out << "</system-out>\n";
        }
        out << "    </testcase>\n";
    }
    out << "  </testsuite>\n</testsuites>\n";
}

void WriteJsonReport(const ValidationReport& report, std::ostream& out) {
    Json checks = Json::array();
    for (const CheckResult& check : report.checks)
        checks.push_back({{"name", check.name},
                          {"description", check.description},
                          {"status", StatusName(check.status)},
                          {"passed", IsPassing(check.status)},
                          {"problems", check.problems},
                          {"warnings", check.warnings},
                          {"notes", check.notes},
                          {"skipReason", TextOrNull(check.skippedBecause)},
                          {"reproduce", TextOrNull(check.reproduce)},
                          {"faultsFired", check.faultsFired},
                          {"seconds", check.seconds}});
    const Json document = {{"format", kJsonReportFormat},
                           {"version", kJsonReportVersion},
                           {"module", report.module},
                           {"seed", report.seed},
                           {"checks", checks},
                           {"verdict", Passes(report) ? "PASS" : "FAIL"},
                           {"passed", report.count(CheckStatus::Passed)},
                           {"warning", report.count(CheckStatus::Warning)},
                           {"failed", report.count(CheckStatus::Failed)},
                           {"crashed", report.count(CheckStatus::Crashed)},
                           {"hung", report.count(CheckStatus::Hung)},
                           {"skipped", report.skips()},
                           {"faultsFired", report.faultsFired()},
                           {"seconds", report.seconds}};
    out << JsonText(document, 2) << "\n";
}

} // namespace simhost
