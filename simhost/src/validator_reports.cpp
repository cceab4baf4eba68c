// The validator's machine-readable results: JUnit XML (for CI dashboards) and JSON.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "simhost/validator.h"

#include "xml_text.h"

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

} // namespace

void WriteJUnitReport(const ValidationReport& report, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"simhost validate\" tests=\"" << report.checks.size()
        << "\" failures=\"" << report.failures() << "\" time=\"" << Seconds(report.seconds)
        << "\">\n"
        << "  <testsuite name=\"" << XmlEscape(report.module) << "\" tests=\""
        << report.checks.size() << "\" failures=\"" << report.failures() << "\" time=\""
        << Seconds(report.seconds) << "\">\n"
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
        if (!check.passed) {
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
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckResult& check : report.checks) {
        checks.push_back({{"name", check.name},
                          {"description", check.description},
                          {"passed", check.passed},
                          {"problems", check.problems},
                          {"notes", check.notes},
                          {"faultsFired", check.faultsFired},
                          {"seconds", check.seconds}});
    }
    const nlohmann::json root{{"module", report.module},
                              {"seed", report.seed},
                              {"checks", checks},
                              {"passed", report.checks.size() - report.failures()},
                              {"failed", report.failures()},
                              {"faultsFired", report.faultsFired()},
                              {"seconds", report.seconds}};
    out << root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

} // namespace simhost
