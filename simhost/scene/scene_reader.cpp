// Reading scene files: the whole text is checked before a scene is handed out, so that a bad
// file never leads to a partial run.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/host_catalogue.h"
#include "simhost/scene/scene.h"
#include "simhost/state/document.h"
#include "simhost/state/view.h"

namespace simhost {

namespace {

using nlohmann::json;

// A bad value: where it is and what was expected there.
struct Fault {
    std::string pointer;
    std::string message;
};

struct KindName {
    const char* name;
    int16_t type;
};
constexpr KindName kKindNames[] = {
    {"group", kArtTypeGroup},
    {"path", kArtTypePath},
    {"compound-path", kArtTypeCompoundPath},
    {"text-frame", kArtTypeTextFrame},
    {"placed", kArtTypePlaced},
    {"raster", kArtTypeRaster},
};

std::string Child(const std::string& pointer, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

const char* TypeName(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a truth value";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

[[noreturn]] void Expected(const std::string& pointer, const std::string& what, const json& got) {
    throw Fault{pointer, "expected " + what + ", found " + TypeName(got)};
}

void RequireObject(const json& value, const std::string& pointer, const char* what,
                   std::initializer_list<const char*> keys) {
    if (!value.is_object())
        Expected(pointer, what, value);
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        std::string list;
        for (const char* allowed : keys) {
            known = known || key == allowed;
            list += list.empty() ? "" : ", ";
            list += allowed;
        }
        if (!known)
            throw Fault{Child(pointer, key),
                        "unknown key \"" + key + "\" (known here: " + list + ")"};
    }
}

double ReadNumber(const json& value, const std::string& pointer) {
    if (!value.is_number())
        Expected(pointer, "a number", value);
    const double number = value.get<double>();
    if (!std::isfinite(number))
        throw Fault{pointer, "expected a finite number"};
    return number;
}

bool ReadBool(const json& value, const std::string& pointer) {
    if (!value.is_boolean())
        Expected(pointer, "true or false", value);
    return value.get<bool>();
}

std::string ReadString(const json& value, const std::string& pointer) {
    if (!value.is_string())
        Expected(pointer, "a string", value);
    return value.get<std::string>();
}

RealRect ReadRect(const json& value, const std::string& pointer) {
    RequireObject(value, pointer, "bounds {\"left\", \"top\", \"right\", \"bottom\"}",
                  {"left", "top", "right", "bottom"});
    double sides[4];
    const char* names[4] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
        if (!value.contains(names[i]))
            throw Fault{pointer, std::string("expected bounds with \"") + names[i] +
                                     "\" (bounds need left, top, right and bottom)"};
        sides[i] = ReadNumber(value.at(names[i]), Child(pointer, names[i]));
    }
    const RealRect rect{sides[0], sides[1], sides[2], sides[3]};
    if (rect.left > rect.right)
        throw Fault{pointer, "expected left <= right"};
    if (rect.bottom > rect.top)
        throw Fault{pointer, "expected bottom <= top (artwork y grows upward)"};
    return rect;
}

// Two numbers, as in "center": [x, y].
std::pair<double, double> ReadPair(const json& value, const std::string& pointer,
                                   const char* what) {
    if (!value.is_array() || value.size() != 2)
        Expected(pointer, what, value);
    return {ReadNumber(value[0], Child(pointer, 0)), ReadNumber(value[1], Child(pointer, 1))};
}

int16_t ReadKind(const json& value, const std::string& pointer) {
    std::string known;
    for (const KindName& kind : kKindNames)
        known += std::string(known.empty() ? "" : ", ") + "\"" + kind.name + "\"";
    if (value.is_number_integer()) {
        const auto code = value.get<int64_t>();
        if (code < 0 || code > INT16_MAX)
            throw Fault{pointer, "expected a kind code from 0 to 32767"};
        return static_cast<int16_t>(code);
    }
    if (!value.is_string())
        Expected(pointer, "a kind (" + known + " or a number)", value);
    const std::string name = value.get<std::string>();
    for (const KindName& kind : kKindNames) {
        if (name == kind.name)
            return kind.type;
    }
    throw Fault{pointer, "unknown kind \"" + name + "\" (known: " + known + ")"};
}

SceneArt ReadArt(const json& value, const std::string& pointer, bool insideClippedGroup,
                 int depth) {
    if (depth > kMaxSceneDepth)
        throw Fault{pointer,
                    "art nested deeper than " + std::to_string(kMaxSceneDepth) + " levels"};
    RequireObject(value, pointer, "an art object",
                  {"kind", "name", "bounds", "transformedBounds", "clipPath", "clipped", "targeted",
                   "children"});
    SceneArt art;
    if (!value.contains("kind"))
        throw Fault{pointer, "expected \"kind\" in every art object"};
    art.type = ReadKind(value.at("kind"), Child(pointer, "kind"));
    const bool group = art.type == kArtTypeGroup;
    if (value.contains("name"))
        art.name = ReadString(value.at("name"), Child(pointer, "name"));
    if (value.contains("bounds"))
        art.bounds = ReadRect(value.at("bounds"), Child(pointer, "bounds"));
    else if (!group)
        throw Fault{pointer, "expected \"bounds\": every object but a group has its own"};
    if (value.contains("transformedBounds"))
        art.transformedBounds =
            ReadRect(value.at("transformedBounds"), Child(pointer, "transformedBounds"));
    if (value.contains("targeted"))
        art.targeted = ReadBool(value.at("targeted"), Child(pointer, "targeted"));
    if (value.contains("clipPath")) {
        art.clipPath = ReadBool(value.at("clipPath"), Child(pointer, "clipPath"));
        if (art.clipPath && !insideClippedGroup)
            throw Fault{Child(pointer, "clipPath"),
                        "a clipping path must be a member of a group with \"clipped\": true"};
    }
    if (value.contains("clipped")) {
        if (!group)
            throw Fault{Child(pointer, "clipped"), "only a group can be clipped"};
        art.clipped = ReadBool(value.at("clipped"), Child(pointer, "clipped"));
    }
    if (value.contains("children")) {
        const std::string at = Child(pointer, "children");
        if (!group)
            throw Fault{at, "only a group has children"};
        const json& children = value.at("children");
        if (!children.is_array())
            Expected(at, "a list of art objects", children);
        for (size_t i = 0; i < children.size(); ++i)
            art.children.push_back(ReadArt(children[i], Child(at, i), art.clipped, depth + 1));
    }
    return art;
}

SceneView ReadView(const json& value, const std::string& pointer) {
    RequireObject(value, pointer, "a view object", {"window", "center", "zoom"});
    SceneView view;
    const View limits;
    if (value.contains("window")) {
        const std::string at = Child(pointer, "window");
        const json& window = value.at("window");
        if (!window.is_array() || window.size() != 2)
            Expected(at, "[width, height] in view units", window);
        for (size_t i = 0; i < 2; ++i) {
            if (!window[i].is_number_integer() || window[i].get<int64_t>() < 1 ||
                window[i].get<int64_t>() > 100000)
                throw Fault{Child(at, i), "expected a whole number of view units, 1 to 100000"};
        }
        view.width = static_cast<int32_t>(window[0].get<int64_t>());
        view.height = static_cast<int32_t>(window[1].get<int64_t>());
    }
    if (value.contains("center")) {
        const auto [h, v] =
            ReadPair(value.at("center"), Child(pointer, "center"), "[x, y] in artwork units");
        view.center = {h, v};
    }
    if (value.contains("zoom")) {
        const std::string at = Child(pointer, "zoom");
        view.zoom = ReadNumber(value.at("zoom"), at);
        if (view.zoom < limits.minZoom || view.zoom > limits.maxZoom)
            throw Fault{at, "expected a zoom from " + std::to_string(limits.minZoom) + " to " +
                                std::to_string(limits.maxZoom)};
    }
    return view;
}

SceneFailedCall ReadFailedCall(const json& value, const std::string& pointer) {
    RequireObject(value, pointer, "a failed call object", {"operation", "nth", "outputs"});
    SceneFailedCall failed;
    if (!value.contains("operation"))
        throw Fault{pointer, "expected \"operation\", the name of a host operation"};
    failed.operation = ReadString(value.at("operation"), Child(pointer, "operation"));
    const auto& catalogue = host::kHostOperations;
    if (std::none_of(catalogue.begin(), catalogue.end(),
                     [&](const auto& known) { return known.name == failed.operation; }))
        throw Fault{Child(pointer, "operation"),
                    "expected the name of a host operation (\"ArtGetBounds\", ...), found \"" +
                        failed.operation + "\""};
    if (value.contains("nth")) {
        const std::string at = Child(pointer, "nth");
        const double nth = ReadNumber(value.at("nth"), at);
        if (!(nth >= 1 && nth <= 1e15 && nth == std::floor(nth)))
            throw Fault{at, "expected a whole number of calls from 1"};
        failed.nth = static_cast<uint64_t>(nth);
    }
    if (value.contains("outputs")) {
        const std::string at = Child(pointer, "outputs");
        const std::string outputs = ReadString(value.at("outputs"), at);
        if (outputs != "written" && outputs != "not-written")
            throw Fault{at, "expected \"written\" or \"not-written\""};
        failed.outputsWritten = outputs == "written";
    }
    return failed;
}

SceneHostSettings ReadHost(const json& value, const std::string& pointer) {
    RequireObject(value, pointer, "a host object", {"pagesCanOpen", "menuGroups", "failCalls"});
    SceneHostSettings host;
    if (value.contains("pagesCanOpen"))
        host.pagesCanOpen = ReadBool(value.at("pagesCanOpen"), Child(pointer, "pagesCanOpen"));
    if (value.contains("menuGroups")) {
        const std::string at = Child(pointer, "menuGroups");
        const json& groups = value.at("menuGroups");
        if (!groups.is_array())
            Expected(at, "a list of menu group names", groups);
        for (size_t i = 0; i < groups.size(); ++i) {
            std::string name = ReadString(groups[i], Child(at, i));
            if (name.empty())
                throw Fault{Child(at, i), "expected a non-empty menu group name"};
            host.menuGroups.push_back(std::move(name));
        }
    }
    if (value.contains("failCalls")) {
        const std::string at = Child(pointer, "failCalls");
        const json& calls = value.at("failCalls");
        if (!calls.is_array())
            Expected(at, "a list of failed calls", calls);
        for (size_t i = 0; i < calls.size(); ++i)
            host.failCalls.push_back(ReadFailedCall(calls[i], Child(at, i)));
    }
    return host;
}

Scene ReadScene(const json& root) {
    RequireObject(root, "", "a scene object", {"document", "view", "host"});
    if (!root.contains("document"))
        throw Fault{"", "expected \"document\" in the scene"};
    const json& document = root.at("document");
    RequireObject(document, "/document", "a document object", {"art"});
    if (!document.contains("art"))
        throw Fault{"/document", "expected \"art\", the list of top-level objects"};
    const json& art = document.at("art");
    if (!art.is_array())
        Expected("/document/art", "a list of art objects", art);
    Scene scene;
    for (size_t i = 0; i < art.size(); ++i)
        scene.art.push_back(ReadArt(art[i], Child("/document/art", i), false, 1));
    if (root.contains("view"))
        scene.view = ReadView(root.at("view"), "/view");
    if (root.contains("host"))
        scene.host = ReadHost(root.at("host"), "/host");
    return scene;
}

} // namespace

std::string SceneError::Describe() const {
    return source + ": at " + (pointer.empty() ? std::string("the top") : pointer) + ": " + message;
}

SceneReadResult ParseScene(std::string_view text, const std::string& source) {
    SceneReadResult result;
    // The parser keeps its own stack, so deep nesting in the text costs memory, not the call
    // stack; only the art tree below is walked recursively, and that walk has a depth limit.
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        std::string what = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." reads better
        // without the library's tag.
        if (const size_t tagEnd = what.find("] ");
            what.rfind("[json.", 0) == 0 && tagEnd != std::string::npos)
            what.erase(0, tagEnd + 2);
        result.error = SceneError{source, "", "not valid JSON: " + what};
        return result;
    }
    try {
        result.scene = ReadScene(root);
    } catch (const Fault& fault) {
        result.error = SceneError{source, fault.pointer, fault.message};
    }
    return result;
}

SceneReadResult ReadSceneFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SceneReadResult result;
        result.error = SceneError{path, "", "cannot open the file"};
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScene(text.str(), path);
}

std::string ArtKindName(int16_t type) {
    for (const KindName& kind : kKindNames) {
        if (kind.type == type)
            return kind.name;
    }
    return std::to_string(type);
}

} // namespace simhost
