// snugview/about's judgement of what choosing the about item did, on hosts whose message box and
// opened pages are made up for each rule: one message of the right shape, and the product's page
// opened exactly when the host can open pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/product/about_judgement.h"
#include "simhost/product/about_shape.h"

namespace simhost_self {
namespace {

using Texts = std::vector<std::string>;

TEST(AboutJudgement, HoldsTheItemToOneMessageAndThePageExactlyWhenPagesOpen) {
    const std::string message = "Snugview 25.3\n\nVellumtide, 2024";
    const std::string page = "https://www.vellumtide.com/digital-downloads/snugview";
    const std::string textShape =
        std::string("; expected one message of ") + simhost::kAboutTextShape;
    const std::string pageShape = std::string("; expected ") + simhost::kProductPageShape;
    struct AboutCase {
        const char* name;
        bool pages;
        Texts shown;
        Texts opened;
        Texts problems;
    };
    const AboutCase cases[] = {
        {"pages", true, {message}, {page}, {}},
        {"no pages", false, {message}, {}, {}},
        {"no message", true, {}, {page}, {"the about item showed 0 messages" + textShape}},
        {"two messages",
         true,
         {message, message},
         {page},
         {"the about item showed 2 messages: \"Snugview 25.3\\n\\nVellumtide, 2024\", "
          "\"Snugview 25.3\\n\\nVellumtide, 2024\"" +
          textShape}},
        {"a message of another shape",
         true,
         {"Snugview 25.3"},
         {page},
         {std::string("the about item showed \"Snugview 25.3\": 1 line; expected ") +
          simhost::kAboutTextShape}},
        {"no page though pages open",
         true,
         {message},
         {},
         {std::string("the about item opened 0 pages; expected one, ") +
          simhost::kProductPageShape}},
        {"the page twice",
         true,
         {message},
         {page, page},
         {"the about item opened 2 pages: \"" + page + "\", \"" + page + "\"; expected one, " +
          simhost::kProductPageShape}},
        {"a page though none can open",
         false,
         {message},
         {page},
         {"the about item opened 1 page: \"" + page + "\"; expected none"}},
        {"a page of another shape",
         true,
         {message},
         {"http://www.vellumtide.com/digital-downloads/snugview"},
         {"the about item opened \"http://www.vellumtide.com/digital-downloads/snugview\": not an "
          "https address" +
          pageShape}},
    };
    for (const AboutCase& c : cases) {
        simhost::SimHost host;
        host.messageBox().shown = c.shown;
        host.url().pagesOpened = c.opened;
        Texts problems;
        simhost::JudgeAbout(host, c.pages, problems);
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}

} // namespace
} // namespace simhost_self
