// Choosing "Snugview..": one message of three lines, then the product's page when the host can
// open pages; a text the host refuses shows and opens nothing and leaves no string behind.
#include <ostream>
#include <string>
#include <vector>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

constexpr char kAboutText[] = "Snugview 25.3\n\nVellumtide, 2024";
constexpr char kPage[] = "https://www.vellumtide.com/digital-downloads/snugview";
constexpr Result kRefused = simhost::kInjectedCallFailure;

struct AboutCase {
    const char* name;
    bool pagesAvailable;
    const char* refusedOperation; // null: the host makes every text
    uint64_t refusedCall;

    friend void PrintTo(const AboutCase& c, std::ostream* out) { *out << c.name; }
};

const AboutCase kAboutCases[] = {
    {"PagesAvailable", true, nullptr, 0},
    {"PagesUnavailable", false, nullptr, 0},
    {"FirstPartRefused", true, "TextCreateFromBytes", 1},
    {"SecondPartRefused", true, "TextCreateFromBytes", 2},
    {"LastPartRefused", true, "TextCreateFromBytes", 4},
    {"FirstJoinRefused", true, "TextAppend", 1},
    {"LastJoinRefused", true, "TextAppend", 3},
};

class AboutBox : public FitSession, public testing::WithParamInterface<AboutCase> {};

TEST_P(AboutBox, ShowsTheMessageThenOpensThePage) {
    const AboutCase& c = GetParam();
    host.url().available = c.pagesAvailable;
    if (c.refusedOperation != nullptr)
        host.faults().FailCall(c.refusedOperation, c.refusedCall, kRefused);
    const size_t stringsBefore = host.strings().live();
    host.ClearRecords();

    const Result result = host.MenuGo(Item("Snugview.."));

    EXPECT_EQ(host.strings().live(), stringsBefore);
    if (c.refusedOperation != nullptr) {
        EXPECT_EQ(result, kRefused);
        EXPECT_TRUE(host.messageBox().shown.empty());
        EXPECT_TRUE(host.url().pagesOpened.empty());
        EXPECT_EQ(host.log().CountOf("UrlCheckAvailable"), 0u);
        return;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.messageBox().shown, std::vector<std::string>{kAboutText});
    EXPECT_EQ(host.url().pagesOpened,
              c.pagesAvailable ? std::vector<std::string>{kPage} : std::vector<std::string>{});
    // Each further part lives only until it is joined on; the whole text until after the page.
    std::vector<std::string> expected{"TextCreateFromBytes"};
    for (int part = 0; part < 3; ++part)
        expected.insert(expected.end(), {"TextCreateFromBytes", "TextAppend", "TextDestroy"});
    expected.insert(expected.end(), {"UserShowMessage", "UrlCheckAvailable"});
    if (c.pagesAvailable)
        expected.push_back("UrlOpenPage");
    expected.push_back("TextDestroy");
    std::vector<std::string> operations;
    for (const simhost::CallRecord& call : host.log().calls())
        if (call.suite == "AI Unicode String Suite" || call.suite == "AI User Suite" ||
            call.suite == "AI URL Suite")
            operations.push_back(call.operation);
    EXPECT_EQ(operations, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutBox, testing::ValuesIn(kAboutCases),
                         [](const testing::TestParamInfo<AboutCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace viewfit_testing
