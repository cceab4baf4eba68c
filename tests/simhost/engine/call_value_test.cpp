// The readable form of a host call's values, as the log line and its readers show it: each kind
// of value, a null pointer in place of any value, labels, and the arrow between what the module
// passed and what the host wrote.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "simhost/engine/call_value.h"

namespace simhost_self {
namespace {

using simhost::CallValue;
using simhost::CallValues;
using simhost::FormatCall;
using simhost::FormatValue;

struct ShownValue {
    const char* label;
    CallValue value;
    const char* shown;
};

void PrintTo(const ShownValue& c, std::ostream* out) {
    *out << c.label;
}

CallValue WithRole(CallValue value, const char* role) {
    value.role = role;
    return value;
}

const RealPoint kPoint{1.5, -2};
const RealRect kRect{0, 10, 10.25, -0.5};
const IntRect kWidest{INT_MIN, 2, 3, INT_MAX};
int gThing = 0;
Handle const kHandle = reinterpret_cast<Handle>(&gThing);

class ShownAs : public testing::TestWithParam<ShownValue> {};

TEST_P(ShownAs, TheLogLineShowsIt) {
    EXPECT_EQ(FormatValue(GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShownAs,
    testing::Values(
        ShownValue{"Null", simhost::NullValue("p"), "null"},
        ShownValue{"Integer", simhost::IntegerValue("n", -7), "-7"},
        ShownValue{"Bits", simhost::BitsValue("b", 0xFFFFFFFFu), "0xFFFFFFFF"},
        ShownValue{"FewBits", simhost::BitsValue("b", 0x1Fu), "0x1F"},
        ShownValue{"Number", simhost::NumberValue("z", 0.1), "0.1"},
        ShownValue{"Text", simhost::TextValue("t", "a b"), "\"a b\""},
        ShownValue{"TextAsAString", simhost::TextValue("t", std::string("x")), "\"x\""},
        ShownValue{"NoText", simhost::TextValue("t", static_cast<const char*>(nullptr)), "null"},
        ShownValue{"Word", simhost::WordValue("w", "set"), "set"},
        ShownValue{"Point", simhost::PointValue("p", &kPoint), "{1.5, -2}"},
        ShownValue{"NoPoint", simhost::PointValue("p", nullptr), "null"},
        ShownValue{"ArtRect", simhost::ArtRectValue("r", &kRect), "{0, 10, 10.25, -0.5}"},
        ShownValue{"NoArtRect", simhost::ArtRectValue("r", nullptr), "null"},
        ShownValue{"ViewRect", simhost::ViewRectValue("r", &kWidest),
                   "{-2147483648, 2, 3, 2147483647}"},
        ShownValue{"NoViewRect", simhost::ViewRectValue("r", nullptr), "null"},
        ShownValue{"Handle", simhost::HandleValue("art", kHandle, "art 'mask'"), "art 'mask'"},
        ShownValue{"HandleByRole",
                   WithRole(simhost::HandleValue("art", kHandle, "art 'mask'"), "art 1"), "art 1"},
        ShownValue{"HandleList", simhost::HandleListValue("list", kHandle, {kHandle}, "1 [mask]"),
                   "1 [mask]"},
        ShownValue{"HandleListByRole",
                   WithRole(simhost::HandleListValue("list", kHandle, {kHandle}, "1 [mask]"),
                            "art list 2"),
                   "art list 2: 1 [mask]"},
        ShownValue{"Labelled", simhost::IntegerValue("kind", 3, true), "kind 3"},
        ShownValue{"LabelledNull", simhost::TextValue("name", nullptr, true), "name null"}),
    [](const auto& info) { return std::string(info.param.label); });

struct ShownCall {
    const char* label;
    CallValues passed, written;
    const char* shown;
};

void PrintTo(const ShownCall& c, std::ostream* out) {
    *out << c.label;
}

class CallShownAs : public testing::TestWithParam<ShownCall> {};

TEST_P(CallShownAs, TheLogLineShowsIt) {
    EXPECT_EQ(FormatCall(GetParam().passed, GetParam().written), GetParam().shown);
}

CallValues Integers(std::initializer_list<int> integers) {
    CallValues values;
    for (const int integer : integers)
        values.push_back(simhost::IntegerValue("n", integer));
    return values;
}

INSTANTIATE_TEST_SUITE_P(Calls, CallShownAs,
                         testing::Values(ShownCall{"Nothing", {}, {}, ""},
                                         ShownCall{"OnlyPassed", Integers({1, 2}), {}, "1, 2"},
                                         ShownCall{"OnlyWritten", {}, Integers({3, 4}), "-> 3, 4"},
                                         ShownCall{"Both", Integers({1}), Integers({3, 4}),
                                                   "1 -> 3, 4"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace simhost_self
