// What the product checks report beside their verdict: the fit check's count of documents and of
// the host calls it failed on purpose, and the reason a module that adds no item at all is not
// judged as the product.
#include <gtest/gtest.h>

#include <string>

#include "cli_support.h"
#include "simhost/product/product_documents.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

// A correct stand-in reaches the query each fixed failing document fails, so every one of them
// fires; a drawn one may fail a call later than the command makes.
TEST(ValidatorProduct, TheFitCheckCountsItsDocumentsAndTheQueriesItFailed) {
    const std::string json = ScratchPath("standin-fit-view.json");

    const ProgramRun run = RunSimhost({"validate", "--module", STANDIN_PRODUCT_FILE, "--seed", "5",
                                       "--only", "^snugview/fit-view$", "--json", json},
                                      "standin-fit-view");

    EXPECT_EQ(run.status(), 0) << run.output;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report: " << run.output;
    ASSERT_EQ(report["checks"].size(), 1u) << run.output;
    const simhost::Json& check = report["checks"][0];
    const std::vector<simhost::ProductDocument> documents = simhost::ProductDocuments(5);
    size_t failing = 0;
    size_t drawnFailing = 0;
    for (const simhost::ProductDocument& document : documents) {
        failing += document.failed ? 1 : 0;
        drawnFailing += document.failed && document.name.starts_with("drawn ") ? 1 : 0;
    }
    EXPECT_EQ(check["notes"],
              simhost::Json::array({"the fit chosen on " + std::to_string(documents.size()) +
                                    " documents and compared with the host's "
                                    "prediction"}))
        << simhost::JsonText(check, 2);
    EXPECT_GE(check["faultsFired"].get<size_t>(), failing - drawnFailing)
        << simhost::JsonText(check, 2);
    EXPECT_LE(check["faultsFired"].get<size_t>(), failing) << simhost::JsonText(check, 2);
}

TEST(ValidatorProduct, SaysAModuleThatAddsNoItemAddedNone) {
    const std::string json = ScratchPath("no-items-snugview.json");

    const ProgramRun run = RunSimhost({"validate", "--module", BROKEN_DOES_NOTHING_FILE, "--seed",
                                       "5", "--only", "^snugview/about$", "--json", json},
                                      "no-items-snugview");

    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report: " << run.output;
    ASSERT_EQ(report["checks"].size(), 1u) << run.output;
    EXPECT_EQ(report["checks"][0]["skipReason"],
              "the module installs no \"Snugview\" item (it added none); these checks are for "
              "the Snugview product")
        << run.output;
}

} // namespace
} // namespace cli_testing
