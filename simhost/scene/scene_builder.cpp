// The scene reader's checks, value by value, and the document built as the values arrive.
#include "scene_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "host/host_catalogue.h"
#include "simhost/state/view.h"
#include "simhost/text/number_text.h"

namespace simhost {

namespace {

// The keys of each kind of object, in the order of the key constants below. Kept with their
// lengths: every key of a large scene is looked up here, and a length tells most apart at once.
constexpr std::string_view kSceneKeys[] = {"document", "view", "host"};
constexpr std::string_view kDocumentKeys[] = {"art"};
constexpr std::string_view kArtKeys[] = {"kind",     "name",    "bounds",   "transformedBounds",
                                         "clipPath", "clipped", "targeted", "children"};
constexpr std::string_view kBoundsKeys[] = {"left", "top", "right", "bottom"};
constexpr std::string_view kViewKeys[] = {"window", "center", "zoom"};
constexpr std::string_view kHostKeys[] = {"pagesCanOpen", "menuGroups", "failCalls"};
constexpr std::string_view kFailedCallKeys[] = {"operation", "nth", "outputs"};

enum SceneKey : uint8_t { kDocumentKey, kViewKey, kHostKey };
enum ArtKey : uint8_t {
    kKindKey,
    kNameKey,
    kBoundsKey,
    kTransformedBoundsKey,
    kClipPathKey,
    kClippedKey,
    kTargetedKey,
    kChildrenKey,
};
enum ViewKey : uint8_t { kWindowKey, kCenterKey, kZoomKey };
enum HostKey : uint8_t { kPagesCanOpenKey, kMenuGroupsKey, kFailCallsKey };
enum FailedCallKey : uint8_t { kOperationKey, kNthKey, kOutputsKey };

// A failed call's "nth": from the first call to far more than any session makes.
constexpr double kLargestNth = 1e15;

constexpr uint16_t Bit(uint8_t key) {
    return static_cast<uint16_t>(1u << key);
}

// A pointer deeper than this many steps is shown by its first and last steps only.
constexpr size_t kShownSteps = 12;
// Text quoted in a message is cut to this many bytes.
constexpr size_t kQuotedBytes = 40;

constexpr int64_t kLargestWindow = 100000;

const char* const kClipPathRule =
    "a clipping path must be a member of a group with \"clipped\": true";

std::string Shortened(std::string_view text) {
    if (text.size() <= kQuotedBytes)
        return std::string(text);
    return std::string(text.substr(0, kQuotedBytes)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

// Text from the file, quoted for a message: control characters written out, long text cut.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    for (char c : text.substr(0, kQuotedBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (text.size() > kQuotedBytes)
        quoted += "... (" + std::to_string(text.size()) + " characters)";
    return quoted;
}

std::string EscapedStep(std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return escaped;
}

std::string KnownKinds() {
    std::string known;
    for (const KindName& kind : kKindNames)
        known += std::string(known.empty() ? "" : ", ") + "\"" + kind.name + "\"";
    return known;
}

std::string KindExpectation() {
    return "a kind (" + KnownKinds() + ", or a whole-number code from 0 to 32767)";
}

std::string ZoomExpectation() {
    const View limits;
    return "a zoom from " + ShortestDecimal(limits.minZoom) + " to " +
           ShortestDecimal(limits.maxZoom);
}

std::span<const std::string_view> KeysOf(SceneBuilder::Place place) {
    using Place = SceneBuilder::Place;
    switch (place) {
    case Place::Scene:
        return kSceneKeys;
    case Place::Document:
        return kDocumentKeys;
    case Place::Art:
        return kArtKeys;
    case Place::Bounds:
        return kBoundsKeys;
    case Place::View:
        return kViewKeys;
    case Place::Host:
        return kHostKeys;
    case Place::FailedCall:
        return kFailedCallKeys;
    default:
        return {};
    }
}

} // namespace

// ----- what is expected where

SceneBuilder::Want SceneBuilder::Wanted() const {
    const Frame& frame = frames_.back();
    switch (frame.place) {
    case Place::Top:
        return done_ ? Want::Nothing : Want::SceneObject;
    case Place::Scene:
        return frame.key == kDocumentKey ? Want::DocumentObject
               : frame.key == kViewKey   ? Want::ViewObject
                                         : Want::HostObject;
    case Place::Document:
        return Want::ArtList;
    case Place::ArtList:
        return Want::ArtObject;
    case Place::Art:
        switch (frame.key) {
        case kKindKey:
            return Want::Kind;
        case kNameKey:
            return Want::Text;
        case kBoundsKey:
        case kTransformedBoundsKey:
            return Want::Bounds;
        case kChildrenKey:
            return Want::ArtList;
        default:
            return Want::Truth;
        }
    case Place::Bounds:
        return Want::Side;
    case Place::View:
        return frame.key == kWindowKey   ? Want::Window
               : frame.key == kCenterKey ? Want::Center
                                         : Want::Zoom;
    case Place::Window:
        return frame.index < 2 ? Want::WindowSide : Want::Surplus;
    case Place::Center:
        return frame.index < 2 ? Want::Coordinate : Want::Surplus;
    case Place::Host:
        return frame.key == kPagesCanOpenKey ? Want::Truth
               : frame.key == kMenuGroupsKey ? Want::MenuGroupList
                                             : Want::FailCallList;
    case Place::MenuGroups:
        return Want::MenuGroupName;
    case Place::FailCalls:
        return Want::FailedCallObject;
    case Place::FailedCall:
        return frame.key == kOperationKey ? Want::Operation
               : frame.key == kNthKey     ? Want::Nth
                                          : Want::OutputsMode;
    }
    return Want::Nothing;
}

namespace {

using Want = SceneBuilder::Want;

std::string Expectation(Want want) {
    switch (want) {
    case Want::SceneObject:
        return "a scene object";
    case Want::DocumentObject:
        return "a document object";
    case Want::ArtList:
        return "a list of art objects";
    case Want::ArtObject:
        return "an art object";
    case Want::Bounds:
        return "bounds {\"left\", \"top\", \"right\", \"bottom\"}";
    case Want::ViewObject:
        return "a view object";
    case Want::Window:
        return "[width, height] in view units";
    case Want::Center:
        return "[x, y] in artwork units";
    case Want::HostObject:
        return "a host object";
    case Want::MenuGroupList:
        return "a list of menu group names";
    case Want::Kind:
        return KindExpectation();
    case Want::Text:
        return "a string";
    case Want::Truth:
        return "true or false";
    case Want::Side:
    case Want::Coordinate:
        return "a number";
    case Want::WindowSide:
        return "a whole number of view units, 1 to " + std::to_string(kLargestWindow);
    case Want::Zoom:
        return ZoomExpectation();
    case Want::MenuGroupName:
        return "a string, the name of a menu group";
    case Want::FailCallList:
        return "a list of failed call objects";
    case Want::FailedCallObject:
        return "a failed call object";
    case Want::Operation:
        return "the name of a host operation (\"ArtGetBounds\", ...)";
    case Want::Nth:
        return "a whole number of calls from 1";
    case Want::OutputsMode:
        return "\"written\" or \"not-written\"";
    case Want::Surplus:
    case Want::Nothing:
        break;
    }
    return "nothing more";
}

bool WantsObject(Want want) {
    return want == Want::SceneObject || want == Want::DocumentObject || want == Want::ArtObject ||
           want == Want::Bounds || want == Want::ViewObject || want == Want::HostObject ||
           want == Want::FailedCallObject;
}

bool WantsList(Want want) {
    return want == Want::ArtList || want == Want::Window || want == Want::Center ||
           want == Want::MenuGroupList || want == Want::FailCallList;
}

} // namespace

// ----- the events

bool SceneBuilder::Null() {
    return Value(Scalar(Scalar::Kind::Null));
}

bool SceneBuilder::Boolean(bool value) {
    Scalar scalar(Scalar::Kind::Truth);
    scalar.truth = value;
    scalar.written = value ? "true" : "false";
    return Value(scalar);
}

bool SceneBuilder::Integer(int64_t value) {
    writtenNumber_ = std::to_string(value);
    return NumberValue(static_cast<double>(value), value, writtenNumber_);
}

bool SceneBuilder::Unsigned(uint64_t value) {
    writtenNumber_ = std::to_string(value);
    return NumberValue(static_cast<double>(value), std::nullopt, writtenNumber_);
}

bool SceneBuilder::Number(double value, std::string_view written) {
    std::optional<int64_t> whole;
    // Below 2^62 in magnitude a whole double converts to int64_t exactly.
    if (std::floor(value) == value && std::fabs(value) < 4.6e18)
        whole = static_cast<int64_t>(value);
    return NumberValue(value, whole, written);
}

bool SceneBuilder::NumberValue(double number, std::optional<int64_t> whole,
                               std::string_view written) {
    Scalar scalar(Scalar::Kind::Number);
    scalar.number = number;
    scalar.whole = whole;
    scalar.written = written;
    return Value(scalar);
}

bool SceneBuilder::String(std::string_view value) {
    Scalar scalar(Scalar::Kind::Text);
    scalar.written = value;
    return Value(scalar);
}

bool SceneBuilder::StartObject() {
    return Open(true);
}

bool SceneBuilder::StartArray() {
    return Open(false);
}

bool SceneBuilder::EndObject() {
    return Close();
}

bool SceneBuilder::EndArray() {
    return Close();
}

void SceneBuilder::NotJson(const JsonError& error) {
    // A number too large for a double ("1e400"): the reader says so before the value reaches
    // us, so the place is the one about to be read.
    if (!error.numberOutOfRange.empty()) {
        FailHere("expected a number within the range of a double, found " +
                 Shortened(error.numberOutOfRange) +
                 " (a double reaches about 1.8e308 either way)");
        return;
    }
    FailHere("not valid JSON: line " + std::to_string(error.line) + ", column " +
             std::to_string(error.column) + ": " + error.what);
}

// ----- values

namespace {

std::string Found(const SceneBuilder::Scalar& value) {
    using Kind = SceneBuilder::Scalar::Kind;
    switch (value.kind) {
    case Kind::Null:
        return "null";
    case Kind::Truth:
        return value.truth ? "true" : "false";
    case Kind::Number:
        return "a number (" + Shortened(value.written) + ")";
    case Kind::Text:
        return "a string (" + Quoted(value.written) + ")";
    }
    return "a value";
}

} // namespace

bool SceneBuilder::Value(const Scalar& value) {
    using Kind = Scalar::Kind;
    const Want want = Wanted();
    Frame& frame = frames_.back();
    auto wrong = [&] {
        return FailHere("expected " + Expectation(want) + ", found " + Found(value));
    };
    switch (want) {
    case Want::Kind:
        if (!AcceptKind(value))
            return false;
        break;
    case Want::Text:
        if (value.kind != Kind::Text)
            return wrong();
        frame.art->name = std::string(value.written);
        break;
    case Want::Truth:
        if (value.kind != Kind::Truth)
            return wrong();
        if (frame.place == Place::Host) {
            scene_.host.pagesCanOpen = value.truth;
        } else if (frame.key == kTargetedKey) {
            scene_.document.Select(*frame.art, value.truth);
        } else if (frame.key == kClippedKey) {
            frame.art->clipped = value.truth;
        } else if (value.truth) {
            frame.art->attributes |= kArtAttrClipMask;
        } else {
            frame.art->attributes &= ~kArtAttrClipMask;
        }
        break;
    case Want::Side:
        if (value.kind != Kind::Number)
            return wrong();
        sides_[frame.key] = value.number;
        break;
    case Want::WindowSide:
        if (value.kind != Kind::Number || !value.whole || *value.whole < 1 ||
            *value.whole > kLargestWindow)
            return wrong();
        (frame.index == 0 ? scene_.view.width : scene_.view.height) =
            static_cast<int32_t>(*value.whole);
        break;
    case Want::Coordinate:
        if (value.kind != Kind::Number)
            return wrong();
        (frame.index == 0 ? scene_.view.center.h : scene_.view.center.v) = value.number;
        break;
    case Want::Zoom: {
        const View limits;
        if (value.kind != Kind::Number || value.number < limits.minZoom ||
            value.number > limits.maxZoom)
            return wrong();
        scene_.view.zoom = value.number;
        break;
    }
    case Want::MenuGroupName:
        if (value.kind != Kind::Text)
            return wrong();
        if (value.written.empty())
            return FailHere("expected a non-empty menu group name, found \"\"");
        scene_.host.menuGroups.emplace_back(value.written);
        break;
    case Want::Operation: {
        const auto& catalogue = host::kHostOperations;
        if (value.kind != Kind::Text ||
            std::none_of(catalogue.begin(), catalogue.end(),
                         [&](const auto& known) { return known.name == value.written; }))
            return wrong();
        scene_.host.failCalls.back().operation = std::string(value.written);
        break;
    }
    case Want::Nth:
        if (value.kind != Kind::Number || !value.whole || *value.whole < 1 ||
            value.number > kLargestNth)
            return wrong();
        scene_.host.failCalls.back().nth = static_cast<uint64_t>(*value.whole);
        break;
    case Want::OutputsMode:
        if (value.kind != Kind::Text ||
            (value.written != "written" && value.written != "not-written"))
            return wrong();
        scene_.host.failCalls.back().outputsWritten = value.written == "written";
        break;
    case Want::Surplus:
        break; // counted, and refused when the list closes
    default:
        return wrong();
    }
    Advance();
    return true;
}

bool SceneBuilder::AcceptKind(const Scalar& value) {
    Art& art = *frames_.back().art;
    if (value.kind == Scalar::Kind::Text) {
        for (const KindName& kind : kKindNames) {
            if (value.written == kind.name) {
                art.type = kind.type;
                return true;
            }
        }
        return FailHere("unknown kind " + Quoted(value.written) + " (known: " + KnownKinds() +
                        ", or a whole-number code from 0 to 32767)");
    }
    if (value.kind != Scalar::Kind::Number)
        return FailHere("expected " + KindExpectation() + ", found " + Found(value));
    if (std::floor(value.number) != value.number)
        return FailHere("expected " + KindExpectation() + ", found " + Shortened(value.written) +
                        ", which is not a whole number");
    if (!value.whole || *value.whole < 0 || *value.whole > INT16_MAX)
        return FailHere("expected a kind code from 0 to 32767, found " + Shortened(value.written));
    art.type = static_cast<int16_t>(*value.whole);
    return true;
}

// ----- objects and lists

bool SceneBuilder::Open(bool object) {
    const Want want = Wanted();
    Frame& frame = frames_.back();
    const char* found = object ? "an object" : "a list";
    if (want == Want::Surplus)
        return Fail(Pointer(false),
                    "expected " +
                        Expectation(frame.place == Place::Window ? Want::Window : Want::Center) +
                        ", found a list of more than 2 values");
    if (object ? !WantsObject(want) : !WantsList(want))
        return FailHere("expected " + Expectation(want) + ", found " + found);

    Frame opened{Place::Top};
    switch (want) {
    case Want::SceneObject:
        opened.place = Place::Scene;
        break;
    case Want::DocumentObject:
        opened.place = Place::Document;
        break;
    case Want::ViewObject:
        opened.place = Place::View;
        break;
    case Want::HostObject:
        opened.place = Place::Host;
        break;
    case Want::Window:
        opened.place = Place::Window;
        break;
    case Want::Center:
        opened.place = Place::Center;
        break;
    case Want::MenuGroupList:
        opened.place = Place::MenuGroups;
        break;
    case Want::FailCallList:
        opened.place = Place::FailCalls;
        break;
    case Want::FailedCallObject:
        opened.place = Place::FailedCall;
        scene_.host.failCalls.emplace_back();
        break;
    case Want::Bounds:
        opened.place = Place::Bounds;
        sides_ = {};
        break;
    case Want::ArtList:
        opened.place = Place::ArtList;
        if (frame.place == Place::Art) {
            if ((frame.given & Bit(kKindKey)) != 0 && !frame.art->isGroup())
                return FailHere("only a group has children");
            opened.art = frame.art;
        }
        break;
    case Want::ArtObject:
        if (artDepth_ >= static_cast<size_t>(kMaxSceneDepth))
            return FailHere("art nested deeper than " + std::to_string(kMaxSceneDepth) +
                            " levels, the deepest a scene may hold");
        opened.place = Place::Art;
        opened.art = &scene_.document.Add(kArtTypePath, std::string(), std::nullopt, frame.art);
        ++artDepth_;
        break;
    default:
        return FailHere("expected " + Expectation(want) + ", found " + found);
    }
    frames_.push_back(opened);
    return true;
}

bool SceneBuilder::Key(std::string_view name) {
    Frame& frame = frames_.back();
    const std::span<const std::string_view> keys = KeysOf(frame.place);
    size_t index = 0;
    while (index < keys.size() && name != keys[index])
        ++index;
    auto at = [&] { return Pointer(false) + "/" + EscapedStep(name); };
    if (index == keys.size()) {
        std::string known;
        for (const std::string_view allowed : keys)
            known += std::string(known.empty() ? "" : ", ") + std::string(allowed);
        return Fail(at(), "unknown key " + Quoted(name) + " (known here: " + known + ")");
    }
    const auto key = static_cast<uint8_t>(index);
    if ((frame.given & Bit(key)) != 0)
        return Fail(at(), "\"" + std::string(name) +
                              "\" given twice: each key may appear once in an object");
    if (frame.place == Place::Art && key == kClippedKey && (frame.given & Bit(kKindKey)) != 0 &&
        !frame.art->isGroup())
        return Fail(at(), "only a group can be clipped");
    frame.given = static_cast<uint16_t>(frame.given | Bit(key));
    frame.key = key;
    return true;
}

bool SceneBuilder::Close() {
    Frame& frame = frames_.back();
    switch (frame.place) {
    case Place::Scene:
        if ((frame.given & Bit(kDocumentKey)) == 0)
            return Fail(Pointer(false), "expected \"document\" in the scene");
        break;
    case Place::Document:
        if ((frame.given & Bit(0)) == 0)
            return Fail(Pointer(false), "expected \"art\", the list of top-level objects");
        break;
    case Place::FailedCall:
        if ((frame.given & Bit(kOperationKey)) == 0)
            return Fail(Pointer(false), "expected \"operation\", the name of a host operation");
        break;
    case Place::Art:
        if (!CloseArt(frame))
            return false;
        --artDepth_;
        break;
    case Place::Bounds:
        if (!CloseBounds())
            return false;
        break;
    case Place::Window:
    case Place::Center:
        if (frame.index != 2)
            return Fail(
                Pointer(false),
                "expected " +
                    Expectation(frame.place == Place::Window ? Want::Window : Want::Center) +
                    ", found a list of " + std::to_string(frame.index) +
                    (frame.index == 1 ? " value" : " values"));
        break;
    default:
        break;
    }
    frames_.pop_back();
    Advance();
    return true;
}

bool SceneBuilder::CloseArt(Frame& frame) {
    Art& art = *frame.art;
    auto at = [&] { return Pointer(false); };
    if ((frame.given & Bit(kKindKey)) == 0)
        return Fail(at(), "expected \"kind\" in every art object");
    const bool group = art.isGroup();
    if (!group && !art.bounds)
        return Fail(at(), "expected \"bounds\": every object but a group has its own");
    if ((frame.given & Bit(kClippedKey)) != 0 && !group)
        return Fail(at() + "/clipped", "only a group can be clipped");
    if ((frame.given & Bit(kChildrenKey)) != 0 && !group)
        return Fail(at() + "/children", "only a group has children");
    if (frame.waitingMember != kNone && !art.clipped)
        return Fail(at() + "/children/" + std::to_string(frame.waitingMember) + "/clipPath",
                    kClipPathRule);
    if (!art.isClipPath())
        return true;
    // A clipping path's group may say "clipped" after its members: then the group checks.
    Frame& members = frames_[frames_.size() - 2];
    if (members.art == nullptr)
        return Fail(at() + "/clipPath", kClipPathRule);
    Frame& group_frame = frames_[frames_.size() - 3];
    if ((group_frame.given & Bit(kClippedKey)) != 0) {
        if (!members.art->clipped)
            return Fail(at() + "/clipPath", kClipPathRule);
    } else if (group_frame.waitingMember == kNone) {
        group_frame.waitingMember = members.index;
    }
    return true;
}

bool SceneBuilder::CloseBounds() {
    auto at = [&] { return Pointer(false); };
    for (size_t i = 0; i < sides_.size(); ++i) {
        if (!sides_[i])
            return Fail(at(), std::string("expected bounds with \"") + std::string(kBoundsKeys[i]) +
                                  "\" (bounds need left, top, right and bottom)");
    }
    const RealRect rect{*sides_[0], *sides_[1], *sides_[2], *sides_[3]};
    if (rect.left > rect.right)
        return Fail(at(), "expected left <= right, found left " + ShortestDecimal(rect.left) +
                              " > right " + ShortestDecimal(rect.right));
    if (rect.bottom > rect.top)
        return Fail(at(), "expected bottom <= top (artwork y grows upward), found bottom " +
                              ShortestDecimal(rect.bottom) + " > top " + ShortestDecimal(rect.top));
    Frame& owner = frames_[frames_.size() - 2];
    (owner.key == kBoundsKey ? owner.art->bounds : owner.art->transformedBounds) = rect;
    return true;
}

void SceneBuilder::Advance() {
    Frame& frame = frames_.back();
    switch (frame.place) {
    case Place::Top:
        done_ = true;
        break;
    case Place::ArtList:
    case Place::Window:
    case Place::Center:
    case Place::MenuGroups:
    case Place::FailCalls:
        ++frame.index;
        break;
    default:
        frame.key = kNoKey;
        break;
    }
}

// ----- places

std::string SceneBuilder::Pointer(bool withPending) const {
    std::vector<std::string> steps;
    const size_t count = withPending ? frames_.size() : frames_.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const Frame& frame = frames_[i];
        switch (frame.place) {
        case Place::Top:
            break;
        case Place::ArtList:
        case Place::Window:
        case Place::Center:
        case Place::MenuGroups:
        case Place::FailCalls:
            steps.push_back(std::to_string(frame.index));
            break;
        default:
            if (frame.key != kNoKey)
                steps.emplace_back(KeysOf(frame.place)[frame.key]);
            break;
        }
    }
    std::string pointer;
    if (steps.size() <= kShownSteps) {
        for (const std::string& step : steps)
            pointer += "/" + step;
        return pointer;
    }
    for (size_t i = 0; i < kShownSteps / 2; ++i)
        pointer += "/" + steps[i];
    pointer += " ... (" + std::to_string(steps.size() - kShownSteps) + " steps) ...";
    for (size_t i = steps.size() - kShownSteps / 2; i < steps.size(); ++i)
        pointer += "/" + steps[i];
    return pointer;
}

bool SceneBuilder::Fail(std::string pointer, std::string message) {
    fault_ = SceneFault{std::move(pointer), std::move(message)};
    return false;
}

} // namespace simhost
