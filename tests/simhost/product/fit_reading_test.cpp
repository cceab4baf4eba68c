// The Snugview fit read off the host calls of the last menu command that asked for the selection,
// as the calls go by.
#include <gtest/gtest.h>

#include <memory>

#include "simhost/json/json_document.h"
#include "simhost/product/fit_reading.h"
#include "simhost/report/trace_json.h"

namespace simhost_self {
namespace {

using simhost::Json;
using simhost::JsonWriter;
using simhost::TextBuffer;

simhost::Document ThreePaths() {
    simhost::Document document;
    for (const char* name : {"a", "b", "c"})
        document.AddPath(name, {0, 10, 10, 0});
    return document;
}

class FitReading : public ::testing::Test {
protected:
    void Begin(const char* selector) { reader->MessageBegun(selector, message++); }

    void Call(const char* operation, simhost::CallValues passed, simhost::CallValues written,
              Result result = 0) {
        reader->CallMade(
            {++sequence, "", operation, "", result, false, std::move(passed), std::move(written)});
    }

    // A menu command that fits the selection of a, b and c, every call after the selection
    // query numbered from selectionCall; b's bounds fail.
    void FitCommand() {
        Begin("AI Go");
        Call("ViewGetZoom", {}, simhost::ValuesOf(simhost::NumberValue("zoom", 9)));
        Call("MatchingFindArt", {},
             simhost::ValuesOf(simhost::HandleListValue(
                 "list", nullptr, {art[0]->handle(), art[1]->handle(), art[2]->handle()}, "")));
        for (int i = 0; i < 3; ++i) {
            const RealRect bounds{10.0 * i, 10, 10.0 * i + 5, 0};
            const IntRect view{i, 0, i + 1, 1};
            Call("ArtGetBounds", {}, simhost::ValuesOf(simhost::ArtRectValue("bounds", &bounds)),
                 i == 1 ? 1 : 0);
            Call("ViewMapRectToView", simhost::ValuesOf(simhost::ArtRectValue("rect", &bounds)),
                 simhost::ValuesOf(simhost::ViewRectValue("out", &view)));
        }
        const RealRect visible{-400, 300, 400, -300};
        const IntRect lessMargin{10, 10, 790, 590};
        const IntRect united{0, 0, 3, 1};
        const RealRect lessMarginArt{-390, 290, 390, -290};
        const RealRect unitedArt{0, 10, 25, 0};
        const RealPoint centre{12.5, 5};
        Call("ViewGetBounds", {}, simhost::ValuesOf(simhost::ArtRectValue("bounds", &visible)));
        Call("ViewMapRectToArtworkAlt", simhost::ValuesOf(simhost::ViewRectValue("rect", &united)),
             simhost::ValuesOf(simhost::ArtRectValue("out", &unitedArt)));
        Call("ViewMapRectToArtworkAlt",
             simhost::ValuesOf(simhost::ViewRectValue("rect", &lessMargin)),
             simhost::ValuesOf(simhost::ArtRectValue("out", &lessMarginArt)));
        Call("ViewMapRectToArtwork", simhost::ValuesOf(simhost::ViewRectValue("rect", &united)),
             simhost::ValuesOf(simhost::ArtRectValue("out", &unitedArt)));
        Call("ViewSetCenter", simhost::ValuesOf(simhost::PointValue("center", &centre)), {});
        Call("ViewGetZoom", {}, simhost::ValuesOf(simhost::NumberValue("zoom", 1)));
        Call("ViewSetZoom", simhost::ValuesOf(simhost::NumberValue("zoom", 100)),
             simhost::ValuesOf(simhost::NumberValue("now", 64)));
        reader->MessageEnded();
    }

    Json Fit() const {
        TextBuffer text;
        JsonWriter out(text, simhost::JsonPlace::Anywhere);
        reader->Append(out);
        return Json::parse(text.view());
    }

    simhost::Document document = ThreePaths();
    const std::vector<simhost::Art*>& art = document.topLevel();
    simhost::ArtIds ids{document};
    std::unique_ptr<simhost::FitReader> reader =
        simhost::SnugviewFitReading().Start(ids, 2, simhost::JsonPlace::Anywhere);
    size_t message = 0;
    uint64_t sequence = 0;
};

TEST_F(FitReading, ReadsEachObjectTheUnionTheCentreAndTheZoom) {
    FitCommand();

    EXPECT_EQ(Fit(), Json::parse(R"({
        "message": 0, "selectionCall": 2, "targetCount": 3,
        "targets": [
            {"art": 1, "firstCall": 3, "call": 4, "measured": [0, 10, 5, 0],
             "viewRect": [0, 0, 1, 1], "state": "measured"},
            {"art": 2, "firstCall": 5, "call": 6, "measured": [10, 10, 15, 0],
             "viewRect": [1, 0, 2, 1], "state": "failed", "failedCall": 5}],
        "targetsOmitted": 1,
        "visible": {"rect": [-400, 300, 400, -300], "call": 9},
        "fittedTo": {"rect": [-390, 290, 390, -290], "margin": true, "call": 11},
        "united": {"viewRect": [0, 0, 3, 1], "rect": [0, 10, 25, 0], "call": 12},
        "center": {"point": [12.5, 5], "call": 13},
        "zoom": {"read": 1, "readCall": 14, "requested": 100, "now": 64, "heldAtLimit": true,
                 "call": 15}})"));
}

// The last command that asked for the selection is the fit: not one that asked for nothing,
// not one that never ended (an exception out of PluginMain), not another message.
TEST_F(FitReading, TheLastCommandThatAskedForTheSelectionIsTheFit) {
    EXPECT_TRUE(Fit().is_null());
    FitCommand();
    FitCommand();
    const Json fit = Fit();
    EXPECT_EQ(fit["message"], 1);
    EXPECT_EQ(fit["selectionCall"], 17);

    Begin("AI Go");
    Call("ViewGetZoom", {}, simhost::ValuesOf(simhost::NumberValue("zoom", 9)));
    reader->MessageEnded();
    Begin("AI Go");
    Call("MatchingFindArt", {},
         simhost::ValuesOf(simhost::HandleListValue("list", nullptr, {}, "")));
    Begin("AI Update");
    Call("MatchingFindArt", {},
         simhost::ValuesOf(simhost::HandleListValue("list", nullptr, {}, "")));
    reader->MessageEnded();
    EXPECT_EQ(Fit(), fit);
}

// Each step is read from its first call, whatever the module repeats; an empty measurement is
// told from one that counts.
TEST_F(FitReading, TakesEachStepFromItsFirstCallAndTellsAnEmptyMeasurement) {
    const RealRect empty = simhost::kEmptyArtRect;
    const IntRect nowhere{0, 0, 0, 0};
    const IntRect united{0, 0, 3, 1};
    const IntRect lessMargin{10, 10, 790, 590};
    const RealRect unitedArt{0, 10, 25, 0};
    const RealRect lessMarginArt{-390, 290, 390, -290};
    const RealPoint first{12.5, 5};
    const RealPoint second{-7, -7};
    const RealRect visible{-400, 300, 400, -300};
    const RealRect later{-1, 1, 1, -1};
    Begin("AI Go");
    Call("MatchingFindArt", {},
         simhost::ValuesOf(simhost::HandleListValue("list", nullptr, {art[0]->handle()}, "")));
    Call("ArtGetBounds", {}, simhost::ValuesOf(simhost::ArtRectValue("bounds", &empty)));
    Call("ViewMapRectToView", simhost::ValuesOf(simhost::ArtRectValue("rect", &empty)),
         simhost::ValuesOf(simhost::ViewRectValue("out", &nowhere)));
    Call("ViewGetBounds", {}, simhost::ValuesOf(simhost::ArtRectValue("bounds", &visible)));
    Call("ViewGetBounds", {}, simhost::ValuesOf(simhost::ArtRectValue("bounds", &later)));
    Call("ViewMapRectToArtworkAlt", simhost::ValuesOf(simhost::ViewRectValue("rect", &united)),
         simhost::ValuesOf(simhost::ArtRectValue("out", &unitedArt)));
    Call("ViewMapRectToArtworkAlt", simhost::ValuesOf(simhost::ViewRectValue("rect", &lessMargin)),
         simhost::ValuesOf(simhost::ArtRectValue("out", &lessMarginArt)));
    Call("ViewMapRectToArtwork", simhost::ValuesOf(simhost::ViewRectValue("rect", &united)),
         simhost::ValuesOf(simhost::ArtRectValue("out", &unitedArt)));
    Call("ViewMapRectToArtwork", simhost::ValuesOf(simhost::ViewRectValue("rect", &lessMargin)),
         simhost::ValuesOf(simhost::ArtRectValue("out", &lessMarginArt)));
    Call("ViewSetCenter", simhost::ValuesOf(simhost::PointValue("center", &first)), {});
    Call("ViewSetCenter", simhost::ValuesOf(simhost::PointValue("center", &second)), {});
    Call("ViewGetZoom", {}, simhost::ValuesOf(simhost::NumberValue("zoom", 2)));
    Call("ViewGetZoom", {}, simhost::ValuesOf(simhost::NumberValue("zoom", 3)));
    Call("ViewSetZoom", simhost::ValuesOf(simhost::NumberValue("zoom", 4)),
         simhost::ValuesOf(simhost::NumberValue("now", 4)));
    Call("ViewSetZoom", simhost::ValuesOf(simhost::NumberValue("zoom", 5)),
         simhost::ValuesOf(simhost::NumberValue("now", 5)));
    reader->MessageEnded();

    EXPECT_EQ(Fit(), Json::parse(R"({
        "message": 0, "selectionCall": 1, "targetCount": 1,
        "targets": [
            {"art": 1, "firstCall": 2, "call": 3, "measured": [1, 0, 0, 0],
             "viewRect": [0, 0, 0, 0], "state": "empty"}],
        "targetsOmitted": 0,
        "visible": {"rect": [-400, 300, 400, -300], "call": 4},
        "fittedTo": {"rect": [-390, 290, 390, -290], "margin": true, "call": 7},
        "united": {"viewRect": [0, 0, 3, 1], "rect": [0, 10, 25, 0], "call": 8},
        "center": {"point": [12.5, 5], "call": 10},
        "zoom": {"read": 2, "readCall": 12, "requested": 4, "now": 4, "heldAtLimit": false,
                 "call": 14}})"));
}

// The visible area is fitted to whole when no conversion of it less the margin follows; a centre
// passed as anything but a point is no centre.
TEST_F(FitReading, FitsTheWholeVisibleAreaAndTakesNoCentreThatIsNoPoint) {
    const RealRect visible{-400, 300, 400, -300};
    Begin("AI Go");
    Call("MatchingFindArt", {},
         simhost::ValuesOf(simhost::HandleListValue("list", nullptr, {}, "")));
    Call("ViewGetBounds", {}, simhost::ValuesOf(simhost::ArtRectValue("bounds", &visible)));
    Call("ViewSetCenter", simhost::ValuesOf(simhost::NumberValue("center", 3)), {});
    reader->MessageEnded();

    EXPECT_EQ(Fit(), Json::parse(R"({
        "message": 0, "selectionCall": 1, "targetCount": 0, "targets": [], "targetsOmitted": 0,
        "visible": {"rect": [-400, 300, 400, -300], "call": 2},
        "fittedTo": {"rect": [-400, 300, 400, -300], "margin": false, "call": 2},
        "center": {"point": null, "call": 3},
        "zoom": {}})"));
}

// More objects than a block holds: put aside and read back whole, in order.
TEST_F(FitReading, ManyObjectsReadBackInOrder) {
    constexpr uint64_t kObjects = 3000;
    const std::unique_ptr<simhost::FitReader> many =
        simhost::SnugviewFitReading().Start(ids, SIZE_MAX, simhost::JsonPlace::Anywhere);
    many->MessageBegun("AI Go", 0);
    many->CallMade({1, "", "MatchingFindArt", "", 0, false, {}, {}});
    for (uint64_t i = 0; i < kObjects; ++i) {
        const RealRect bounds{0, 10, static_cast<double>(i + 1), 0};
        many->CallMade({i + 2,
                        "",
                        "ViewMapRectToView",
                        "",
                        0,
                        false,
                        simhost::ValuesOf(simhost::ArtRectValue("rect", &bounds)),
                        {}});
    }
    many->MessageEnded();
    TextBuffer text;
    JsonWriter out(text, simhost::JsonPlace::Anywhere);
    many->Append(out);
    const Json fit = Json::parse(text.view());
    ASSERT_EQ(fit["targets"].size(), kObjects);
    for (uint64_t i = 0; i < kObjects; ++i)
        ASSERT_EQ(fit["targets"][i]["measured"], Json::array({0, 10, i + 1, 0}));
    EXPECT_EQ(fit["targetsOmitted"], 0);
}

} // namespace
} // namespace simhost_self
