// The validator's JUnit and JSON reports of one small run made by hand, each status once, with
// names and texts that hold every character XML gives a meaning to: JUnit is compared as the
// exact text a CI dashboard reads, JSON read back field by field.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "simhost/json/json_document.h"
#include "simhost/validator/reports.h"

namespace simhost_self {
namespace {

using simhost::CheckResult;
using simhost::CheckStatus;
using simhost::Json;

CheckResult Timed(const char* name, CheckStatus status, double seconds) {
    CheckResult check;
    check.name = name;
    check.description = std::string("what ") + name + " checks";
    check.status = status;
    check.seconds = seconds;
    return check;
}

simhost::ValidationReport ReportOfEveryStatus() {
    simhost::ValidationReport report;
    report.module = "/m/a \"b\" & <c>.aip";
    report.seed = 9;
    report.seconds = 1.5;
    report.checks.push_back(Timed("lifecycle/menu-go", CheckStatus::Passed, 0.25));

    // A note alone keeps a passed check's test case open.
    CheckResult noted = Timed("lifecycle/notifications", CheckStatus::Passed, 0);
    noted.notes = {"n & 2"};
    report.checks.push_back(noted);

    CheckResult skipped = Timed("<odd>/\"skip\"&", CheckStatus::Skipped, 0);
    skipped.skippedBecause = "no item <here> & \"there\"";
    report.checks.push_back(skipped);

    CheckResult failed = Timed("fam&\"ily\"/x<y>", CheckStatus::Failed, 0.5);
    failed.problems = {"first <p>", "second & \"q\"\x01"};
    failed.reproduce = "simhost validate --only '^x<y>$'";
    failed.faultsFired = 2;
    report.checks.push_back(failed);

    CheckResult warned = Timed("w/ok", CheckStatus::Warning, 0.125);
    warned.warnings = {"w <1>"};
    report.checks.push_back(warned);

    CheckResult crashed = Timed("solo>", CheckStatus::Crashed, 2);
    crashed.problems = {"ended"};
    crashed.reproduce = "r";
    crashed.faultsFired = 1;
    report.checks.push_back(crashed);
    return report;
}

TEST(ValidatorReports, JUnitEscapesEveryNameAndTextItWrites) {
    std::ostringstream out;

    simhost::WriteJUnitReport(ReportOfEveryStatus(), out);

    EXPECT_EQ(out.str(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<testsuites name=\"simhost validate\" tests=\"6\" failures=\"2\" skipped=\"1\" "
              "time=\"1.500\">\n"
              "  <testsuite name=\"/m/a &quot;b&quot; &amp; &lt;c&gt;.aip\" tests=\"6\" "
              "failures=\"2\" skipped=\"1\" time=\"1.500\">\n"
              "    <properties>\n"
              "      <property name=\"seed\" value=\"9\"/>\n"
              "      <property name=\"faultsFired\" value=\"3\"/>\n"
              "    </properties>\n"
              "    <testcase classname=\"lifecycle\" name=\"lifecycle/menu-go\" "
              "time=\"0.250\"/>\n"
              "    <testcase classname=\"lifecycle\" name=\"lifecycle/notifications\" "
              "time=\"0.000\">\n"
              "      <system-out>n &amp; 2\n"
              "</system-out>\n"
              "    </testcase>\n"
              "    <testcase classname=\"&lt;odd&gt;\" name=\"&lt;odd&gt;/&quot;skip&quot;&amp;\" "
              "time=\"0.000\">\n"
              "      <skipped message=\"no item &lt;here&gt; &amp; &quot;there&quot;\"/>\n"
              "    </testcase>\n"
              "    <testcase classname=\"fam&amp;&quot;ily&quot;\" "
              "name=\"fam&amp;&quot;ily&quot;/x&lt;y&gt;\" time=\"0.500\">\n"
              "      <failure type=\"failed\" message=\"first &lt;p&gt;\">first &lt;p&gt;\n"
              "second &amp; &quot;q&quot; \n"
              "reproduce: simhost validate --only '^x&lt;y&gt;$'\n"
              "</failure>\n"
              "    </testcase>\n"
              "    <testcase classname=\"w\" name=\"w/ok\" time=\"0.125\">\n"
              "      <system-out>warning: w &lt;1&gt;\n"
              "</system-out>\n"
              "    </testcase>\n"
              "    <testcase classname=\"solo&gt;\" name=\"solo&gt;\" time=\"2.000\">\n"
              "      <failure type=\"crashed\" message=\"ended\">ended\n"
              "reproduce: r\n"
              "</failure>\n"
              "    </testcase>\n"
              "  </testsuite>\n"
              "</testsuites>\n");
}

TEST(ValidatorReports, JsonKeepsEveryNameAndTextAsItWas) {
    const simhost::ValidationReport report = ReportOfEveryStatus();
    std::ostringstream out;

    simhost::WriteJsonReport(report, out);

    simhost::JsonError error;
    const std::optional<Json> read = simhost::ParseJsonDocument(out.str(), error);
    ASSERT_TRUE(read) << error.what << "\n" << out.str();
    const Json& json = *read;
    EXPECT_EQ(json["module"], report.module);
    EXPECT_EQ(json["seed"], 9);
    EXPECT_EQ(json["verdict"], "FAIL");
    for (const auto& [field, count] :
         {std::pair{"passed", 2}, std::pair{"warning", 1}, std::pair{"failed", 1},
          std::pair{"crashed", 1}, std::pair{"hung", 0}, std::pair{"skipped", 1},
          std::pair{"faultsFired", 3}})
        EXPECT_EQ(json[field], count) << field;
    EXPECT_EQ(json["seconds"], 1.5);
    ASSERT_EQ(json["checks"].size(), report.checks.size()) << out.str();
    const char* statuses[] = {"passed", "passed", "skipped", "failed", "warning", "crashed"};
    for (size_t i = 0; i < report.checks.size(); ++i) {
        const CheckResult& check = report.checks[i];
        const Json& written = json["checks"][i];
        EXPECT_EQ(written["name"], check.name) << i;
        EXPECT_EQ(written["description"], check.description) << i;
        EXPECT_EQ(written["status"], statuses[i]) << i;
        EXPECT_EQ(written["passed"], i <= 1 || i == 4) << i;
        EXPECT_EQ(written["problems"], Json(check.problems)) << i;
        EXPECT_EQ(written["warnings"], Json(check.warnings)) << i;
        EXPECT_EQ(written["notes"], Json(check.notes)) << i;
        EXPECT_EQ(written["skipReason"],
                  check.skippedBecause.empty() ? Json(nullptr) : Json(check.skippedBecause))
            << i;
        EXPECT_EQ(written["reproduce"],
                  check.reproduce.empty() ? Json(nullptr) : Json(check.reproduce))
            << i;
        EXPECT_EQ(written["faultsFired"], check.faultsFired) << i;
        EXPECT_EQ(written["seconds"], check.seconds) << i;
    }
}

// Each count is told apart from the others (no two statuses share a number), under the name
// and version a reader checks before it reads the rest.
TEST(ValidatorReports, JsonCountsEachStatusUnderItsOwnName) {
    simhost::ValidationReport report;
    const std::pair<CheckStatus, int> statuses[] = {
        {CheckStatus::Passed, 1},  {CheckStatus::Warning, 2}, {CheckStatus::Failed, 3},
        {CheckStatus::Crashed, 4}, {CheckStatus::Hung, 5},    {CheckStatus::Skipped, 6}};
    for (const auto& [status, times] : statuses) {
        for (int i = 0; i < times; ++i)
            report.checks.push_back(Timed("x/y", status, 0));
    }
    std::ostringstream out;

    simhost::WriteJsonReport(report, out);

    simhost::JsonError error;
    const std::optional<Json> read = simhost::ParseJsonDocument(out.str(), error);
    ASSERT_TRUE(read) << error.what;
    const Json& json = *read;
    EXPECT_EQ(json["format"], "simhost-validation-report");
    EXPECT_EQ(json["version"], 1);
    for (const auto& [field, count] :
         {std::pair{"passed", 1}, std::pair{"warning", 2}, std::pair{"failed", 3},
          std::pair{"crashed", 4}, std::pair{"hung", 5}, std::pair{"skipped", 6}})
        EXPECT_EQ(json[field], count) << field;
}

// The JSON report's verdict is the run's: a run with nothing failed fails all the same when
// nothing was exercised.
TEST(ValidatorReports, JsonVerdictIsTheRunsVerdict) {
    const CheckResult notified = Timed("lifecycle/notifications", CheckStatus::Passed, 0);
    const CheckResult chosen = Timed("lifecycle/menu-go", CheckStatus::Passed, 0);
    const CheckResult skipped = Timed("fault-sweep/persistent", CheckStatus::Skipped, 0);
    for (const auto& [checks, verdict] :
         {std::pair{std::vector{notified, chosen}, "PASS"}, std::pair{std::vector{skipped}, "FAIL"},
          std::pair{ReportOfEveryStatus().checks, "FAIL"}}) {
        simhost::ValidationReport report;
        report.checks = checks;
        std::ostringstream out;

        simhost::WriteJsonReport(report, out);

        simhost::JsonError error;
        const std::optional<Json> read = simhost::ParseJsonDocument(out.str(), error);
        ASSERT_TRUE(read) << error.what;
        EXPECT_EQ((*read)["verdict"], verdict) << out.str();
    }
}

} // namespace
} // namespace simhost_self
