// Scene files from arbitrary bytes: the reader answers with a scene or with one error, never
// both, never an exception (every fault of the text is its own error, so any exception is a
// fault of the reader) and never more objects than the text could hold; a scene it accepts can
// be put into the host whole and drawn with finite numbers only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

#include "simhost/engine/simulated_host.h"
#include "simhost/report/svg_picture.h"
#include "simhost/scene/scene.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "scene reader fuzzer: %s\n", what.c_str());
    __builtin_trap();
}

// The shortest art object, {"kind":1}, takes ten bytes and a separator.
constexpr size_t kFewestBytesPerObject = 10;

void Check(std::string_view text) {
    simhost::SceneReadResult read = simhost::ParseScene(text, "fuzz.json");
    if (read.scene.has_value() == read.error.has_value())
        Fail("a scene and an error, or neither");
    if (read.error) {
        const std::string& pointer = read.error->pointer;
        if (!pointer.empty() && pointer.front() != '/')
            Fail("not a JSON pointer: " + pointer);
        if (read.error->message.empty())
            Fail("an error without a message");
        return;
    }
    const size_t objects = read.scene->document.size();
    if (objects * kFewestBytesPerObject > text.size())
        Fail("more objects than the text could hold: " + std::to_string(objects));
    simhost::SimHost host;
    simhost::ApplyScene(std::move(*read.scene), host);
    if (host.document().size() != objects)
        Fail("the host holds a different number of objects than the scene");
    std::ostringstream picture;
    simhost::WriteSvgPicture(host.document(),
                             {host.view().VisibleBounds(), host.view().VisibleBounds()}, picture);
    // Numbers stand in attributes: after =" or a space inside one (the view box).
    const std::string svg = picture.str();
    for (const char* bad :
         {"=\"nan", "=\"-nan", "=\"inf", "=\"-inf", " nan\"", " -nan\"", " inf\"", " -inf\""}) {
        if (svg.find(bad) != std::string::npos)
            Fail(std::string("the picture holds a number that is not one: ") + bad);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Check(text);
    } catch (const std::exception& error) {
        Fail(std::string("an exception escaped the reader: ") + error.what());
    } catch (...) {
        Fail("an exception of no known type escaped the reader");
    }
    return 0;
}
