// What every product check starts with: a module that cannot even be loaded is reported as such,
// once, and no check of the product runs on it.
#include <gtest/gtest.h>

#include <string>

#include "simhost/product/product_checks.h"

namespace simhost_self {
namespace {

TEST(ForSnugview, RunsNoProductCheckOnAModuleThatCannotBeLoaded) {
    simhost::CheckOptions options;
    options.module = std::string(SNUGVIEW_SCRATCH_DIR) + "/no-such-module.so";
    bool checked = false;

    const simhost::CheckFindings findings =
        simhost::ForSnugview(options, [&checked](simhost::CheckFindings& found) {
            checked = true;
            found.problems.push_back("the check ran");
        });

    EXPECT_FALSE(checked);
    ASSERT_EQ(findings.problems.size(), 1u);
    EXPECT_NE(findings.problems.front().find("no-such-module.so"), std::string::npos)
        << findings.problems.front();
    EXPECT_EQ(findings.skippedBecause, "");
}

} // namespace
} // namespace simhost_self
