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
