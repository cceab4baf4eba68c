// Scene files as tests write them: art put into a document of its own, and a chain of groups
// nested to a given depth around one path.
#pragma once

#include <string>

namespace test_scenes {

inline std::string WithArt(const std::string& art) {
    return R"({"document": {"art": [)" + art + "]}}";
}

inline std::string Nested(int depth) {
    const std::string path =
        R"({"kind": "path", "bounds": {"left": 0, "top": 1, "right": 1, "bottom": 0}})";
    const std::string open = R"({"kind": "group", "children": [)";
    std::string art;
    art.reserve(depth * (open.size() + 2) + path.size());
    for (int i = 0; i < depth; ++i)
        art += open;
    art += path;
    for (int i = 0; i < depth; ++i)
        art += "]}";
    return WithArt(art);
}

} // namespace test_scenes
