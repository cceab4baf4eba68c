// The validator's machine-readable results: JUnit XML (for CI dashboards) and JSON.
#include "simhost/validator/reports.h"

#include <cstdio>

#include "simhost/text/json_text.h"
#include "simhost/text/xml_text.h"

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

const char* Status(const CheckResult& check) {
    if (check.passed)
        return "passed";
    return check.skippedBecause.empty() ? "failed" : "skipped";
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
        if (check.passed && check.notes.empty()) {
            out << "/>\n";
            continue;
        }
        out << ">\n";
        if (!check.skippedBecause.empty())
            out << "      <skipped message=\"" << XmlEscape(check.skippedBecause) << "\"/>\n";
        else if (!check.passed) {
            out << "      <failure message=\"" << XmlEscape(check.problems.front()) << "\">";
            for (const std::string& problem : check.problems)
                out << XmlEscape(problem) << "\n";
            out << "</failure>\n";
        }
        if (!check.notes.empty()) {
            out << "      <system-out>";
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
            << ",\n      \"status\": \"" << Status(check) << "\""
            << ",\n      \"passed\": " << (check.passed ? "true" : "false")
            << ",\n      \"problems\": " << JsonArray(check.problems)
            << ",\n      \"notes\": " << JsonArray(check.notes) << ",\n      \"skipReason\": "
            << (check.skippedBecause.empty() ? "null" : JsonString(check.skippedBecause))
            << ",\n      \"faultsFired\": " << check.faultsFired
            << ",\n      \"seconds\": " << JsonNumber(check.seconds) << "\n    }";
    }
    out << (report.checks.empty() ? "]" : "\n  ]")
        << ",\n  \"passed\": " << report.checks.size() - report.failures() - report.skips()
        << ",\n  \"failed\": " << report.failures() << ",\n  \"skipped\": " << report.skips()
        << ",\n  \"faultsFired\": " << report.faultsFired()
        << ",\n  \"seconds\": " << JsonNumber(report.seconds) << "\n}\n";
}

} // namespace simhost
