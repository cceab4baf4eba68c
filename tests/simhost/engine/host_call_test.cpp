// What every host operation checks before it does anything: a handle the host must know (art,
// menu item, view), and an output the module must pass. A null handle is refused by its own
// code and is no violation; a handle the host never gave out, or a null output, is a violation
// that names the operation and what was wrong, as the log and the session's verdict show it.
#include <functional>
#include <string>

#include "simhost/engine/codes.h"
#include "simhost/text/pointer_text.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

int gNeverGivenOut = 0;
Handle const kStranger = reinterpret_cast<Handle>(&gNeverGivenOut);

struct CheckedCall {
    const char* label;
    std::function<Result(simhost::SimHost&)> call;
    Result result;
    std::string violation; // empty: none
};

void PrintTo(const CheckedCall& c, std::ostream* out) {
    *out << c.label;
}

const ArtSuite* Art(simhost::SimHost& host) {
    const void* table = nullptr;
    host.basicSuite()->SuiteAcquire("AI Art Suite", 21, &table);
    return static_cast<const ArtSuite*>(table);
}
const MenuSuite* Menu(simhost::SimHost& host) {
    const void* table = nullptr;
    host.basicSuite()->SuiteAcquire("AI Menu Suite", 11, &table);
    return static_cast<const MenuSuite*>(table);
}
const DocumentViewSuite* View(simhost::SimHost& host) {
    const void* table = nullptr;
    host.basicSuite()->SuiteAcquire("AI Document View Suite", 16, &table);
    return static_cast<const DocumentViewSuite*>(table);
}

const std::string kStrangerText = simhost::PointerText(kStranger);

class HandleAndOutputChecks : public BareHost, public testing::WithParamInterface<CheckedCall> {};

TEST_P(HandleAndOutputChecks, AnswerTheirCodeAndNameTheFault) {
    const CheckedCall& c = GetParam();
    // Each case acquires its suite and clears the records before its call.
    EXPECT_EQ(c.call(host), c.result);
    const std::vector<std::string>& violations = host.log().violations();
    if (c.violation.empty()) {
        EXPECT_TRUE(violations.empty()) << violations.front();
    } else {
        EXPECT_EQ(violations, std::vector<std::string>{c.violation});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandleAndOutputChecks,
    testing::Values(CheckedCall{"NullArt",
                                [](simhost::SimHost& host) {
                                    const ArtSuite* art = Art(host);
                                    host.ClearRecords();
                                    int16_t type = 0;
                                    return art->ArtGetType(nullptr, &type);
                                },
                                simhost::kNullHandle, ""},
                    CheckedCall{"UnknownArt",
                                [](simhost::SimHost& host) {
                                    const ArtSuite* art = Art(host);
                                    host.ClearRecords();
                                    int16_t type = 0;
                                    return art->ArtGetType(kStranger, &type);
                                },
                                simhost::kUnknownHandle,
                                "ArtGetType: unknown art handle " + kStrangerText},
                    CheckedCall{"NullOutput",
                                [](simhost::SimHost& host) {
                                    const ArtSuite* art = Art(host);
                                    host.ClearRecords();
                                    return art->ArtGetType(kStranger, nullptr);
                                },
                                simhost::kBadArgument, "ArtGetType: null type destination"},
                    CheckedCall{"NullItem",
                                [](simhost::SimHost& host) {
                                    const MenuSuite* menu = Menu(host);
                                    host.ClearRecords();
                                    return menu->MenuEnableItem(nullptr);
                                },
                                simhost::kNullHandle, ""},
                    CheckedCall{"UnknownItem",
                                [](simhost::SimHost& host) {
                                    const MenuSuite* menu = Menu(host);
                                    host.ClearRecords();
                                    return menu->MenuEnableItem(kStranger);
                                },
                                simhost::kUnknownHandle,
                                "MenuEnableItem: unknown menu item handle " + kStrangerText},
                    CheckedCall{"UnknownView",
                                [](simhost::SimHost& host) {
                                    const DocumentViewSuite* view = View(host);
                                    host.ClearRecords();
                                    double zoom = 0;
                                    return view->ViewGetZoom(kStranger, &zoom);
                                },
                                simhost::kUnknownHandle,
                                "ViewGetZoom: unknown view handle " + kStrangerText}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace simhost_self
