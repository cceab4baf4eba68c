// Scene files: a document, a view and the host's settings, written as JSON so that a person can
// describe a drawing by hand and run the module on it.
//
//   {
//     "document": {"art": [ART, ...]},
//     "view": {"window": [800, 600], "center": [0, 0], "zoom": 1},          (optional)
//     "host": {"pagesCanOpen": true, "menuGroups": ["About Vellumtide Plugins"],  (optional)
//              "failCalls": [{"operation": "ArtGetBounds", "nth": 1, "outputs": "not-written"}]}
//   }
//   ART: {"kind": "path" | "compound-path" | "text-frame" | "group" | "placed" | "raster" | CODE,
//         "name": "...", "bounds": {"left": L, "top": T, "right": R, "bottom": B},
//         "transformedBounds": {...}, "clipPath": true, "clipped": true, "targeted": true,
//         "children": [ART, ...]}
//
// Artwork coordinates: y grows upward, so top >= bottom. Every object but a group needs bounds;
// "clipped" and "children" belong to groups, "clipPath" to a member of a clipped group.
//
// Reading checks the whole file before anything runs, and a bad file yields one error naming
// the file, the place in it (a JSON pointer) and what was expected there. The text is read as a
// stream of values straight into the document, never held whole: a file of a million objects
// costs about what the objects themselves cost, and no walk over the tree recurses, so art may
// nest as deep as kMaxSceneDepth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/abi_types.h"
#include "simhost/state/document.h"

namespace simhost {

class SimHost;

struct SceneView {
    int32_t width = 800; // view units
    int32_t height = 600;
    RealPoint center{0.0, 0.0};
    double zoom = 1.0;
};

// A host call that fails on purpose: the nth call (from 1) of the operation answers the
// simulated host's planned-failure code, having written its outputs or not.
struct SceneFailedCall {
    std::string operation; // a name from the catalogue of host operations ("ArtGetBounds")
    uint64_t nth = 1;
    bool outputsWritten = false;
};

struct SceneHostSettings {
    bool pagesCanOpen = true;
    std::vector<std::string> menuGroups; // made before the module starts, after the host's own
    std::vector<SceneFailedCall> failCalls;
};

struct Scene {
    Document document; // the art, the selection marked on it
    SceneView view;
    SceneHostSettings host;
};

struct SceneError {
    std::string source;        // the file name, or what the text came from
    std::string pointer;       // JSON pointer of the offending value ("" for the whole document)
    std::string message;       // what was expected, and what was wrong with what was found
    bool aboutTheFile = false; // the file itself could not be read: no place in it

    // "FILE: at /document/art/0/bounds: expected ...", or "FILE: cannot open the file: ..."
    std::string Describe() const;
};

struct SceneReadResult {
    std::optional<Scene> scene; // set exactly when error is not
    std::optional<SceneError> error;
};

// Deeper nesting than this is refused; the module measures groups this deep, and the reader
// and every walk of the host's over the tree keep their own stacks, so it costs memory only.
inline constexpr int kMaxSceneDepth = 100'000;
// A larger file is refused before it is read; a stream that is not a plain file (a device, a
// pipe) is read no further than this.
inline constexpr uint64_t kMaxSceneFileBytes = uint64_t{256} << 20;

// Reads a scene from text, without touching any file (the fuzz target's entry). Every fault of
// the text is answered with an error; an exception escapes only for a fault of this program.
SceneReadResult ParseScene(std::string_view text, const std::string& source);
// Reads the file ("-": the standard input); a file that cannot be read is reported as an error
// of the same form, in the words of platform/file_problems.h.
SceneReadResult ReadSceneFile(const std::string& path, uint64_t maxBytes = kMaxSceneFileBytes);

// Puts the scene into a host that has not started the module yet: the art (moved, not copied,
// replacing the host's document), the selection, the view and the settings.
void ApplyScene(Scene&& scene, SimHost& host);

// The kind's name in scene files ("path", ...), or the number for a kind without one.
std::string ArtKindName(int16_t type);

} // namespace simhost
