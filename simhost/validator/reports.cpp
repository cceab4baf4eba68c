// The validator's machine-readable results: JUnit XML (for CI dashboards) and JSON.
#include "simhost/validator/reports.h"

#include <cstdio>

#include "simhost/text/json_text.h"
#include "simhost/text/xml_text.h"
#include "simhost/validator/verdict.h"

namespace simhost {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// The checks' names read "family/detail"; JUnit shows the family as the class.
std::string Family(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(0, slash);
}

// A list of strings on one line.
std::string JsonArray(const std::vector<std::string>& texts) {
    std::string array = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        array += (i == 0 ? "" : ", ") + JsonString(texts[i]);
    return array + "]";
}

} // namespace

void WriteJUnitReport(const ValidationReport& report, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"simhost validate\" tests=\"" << report.checks.size()
        << "\" failures=\"" << report.failures() << "\" skipped=\"" << report.skips()
        << "\" time=\"" << Seconds(report.seconds) << "\">\n"
        << "  <testsuite name=\"" << XmlEscape(report.module) << "\" tests=\""
        << report.checks.size() << "\" failures=\"" << report.failures() << "\" skipped=\""
        << report.skips() << "\" time=\"" << Seconds(report.seconds) << "\">\n"
        << "    <properties>\n"
        << "      <property name=\"seed\" value=\"" << report.seed << "\"/>\n"
        << "      <property name=\"faultsFired\" value=\"" << report.faultsFired() << "\"/>\n"
        << "    </properties>\n";
    for (const CheckResult& check : report.checks) {
        out << "    <testcase classname=\"" << XmlEscape(Family(check.name)) << "\" name=\""
            << XmlEscape(check.name) << "\" time=\"" << Seconds(check.seconds) << "\"";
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
    out << "{\n  \"module\": " << JsonString(report.module) << ",\n  \"seed\": " << report.seed
        << ",\n  \"checks\": [";
    for (size_t i = 0; i < report.checks.size(); ++i) {
        const CheckResult& check = report.checks[i];
        out << (i == 0 ? "\n" : ",\n") << "    {\n      \"name\": " << JsonString(check.name)
            << ",\n      \"description\": " << JsonString(check.description)
            << ",\n      \"status\": \"" << StatusName(check.status) << "\""
            << ",\n      \"passed\": " << (IsPassing(check.status) ? "true" : "false")
            << ",\n      \"problems\": " << JsonArray(check.problems)
            << ",\n      \"warnings\": " << JsonArray(check.warnings)
            << ",\n      \"notes\": " << JsonArray(check.notes) << ",\n      \"skipReason\": "
            << (check.skippedBecause.empty() ? "null" : JsonString(check.skippedBecause))
            << ",\n      \"reproduce\": "
            << (check.reproduce.empty() ? "null" : JsonString(check.reproduce))
            << ",\n      \"faultsFired\": " << check.faultsFired
            << ",\n      \"seconds\": " << JsonNumber(check.seconds) << "\n    }";
    }
    out << (report.checks.empty() ? "]" : "\n  ]") << ",\n  \"verdict\": \""
        << (Passes(report) ? "PASS" : "FAIL") << "\""
        << ",\n  \"passed\": " << report.count(CheckStatus::Passed)
        << ",\n  \"warning\": " << report.count(CheckStatus::Warning)
        << ",\n  \"failed\": " << report.count(CheckStatus::Failed)
        << ",\n  \"crashed\": " << report.count(CheckStatus::Crashed)
        << ",\n  \"hung\": " << report.count(CheckStatus::Hung)
        << ",\n  \"skipped\": " << report.skips()
        << ",\n  \"faultsFired\": " << report.faultsFired()
        << ",\n  \"seconds\": " << JsonNumber(report.seconds) << "\n}\n";
}

} // namespace simhost
