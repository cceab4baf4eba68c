// Scene files from arbitrary bytes: the reader answers with a scene or with one error, never
// both and never a crash, and a scene it accepts can be put into the host whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "simhost/engine/simulated_host.h"
#include "simhost/scene/scene.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "scene reader fuzzer: %s\n", what.c_str());
    __builtin_trap();
}

size_t CountArt(const std::vector<simhost::SceneArt>& art) {
    size_t count = 0;
    for (const simhost::SceneArt& object : art)
        count += 1 + CountArt(object.children);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const simhost::SceneReadResult read = simhost::ParseScene(text, "fuzz.json");
    if (read.scene.has_value() == read.error.has_value())
        Fail("a scene and an error, or neither");
    if (read.error) {
        const std::string& pointer = read.error->pointer;
        if (!pointer.empty() && pointer.front() != '/')
            Fail("not a JSON pointer: " + pointer);
        if (read.error->message.empty())
            Fail("an error without a message");
        return 0;
    }
    simhost::SimHost host;
    simhost::ApplyScene(*read.scene, host);
    if (host.document().size() != CountArt(read.scene->art))
        Fail("the host holds a different number of objects than the scene");
    return 0;
}
