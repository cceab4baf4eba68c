// Building a scene from the JSON reader's stream of values: each value is checked the moment it
// arrives and art goes straight into the document, so the text is never held as a tree, no
// walk recurses, and a fault stops the reading at once with its place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simhost/json/json_reader.h"
#include "simhost/scene/scene.h"

namespace simhost {

// The kinds with a name in scene files; any other kind is written as its code.
struct KindName {
    const char* name;
    int16_t type;
};
inline constexpr KindName kKindNames[] = {
    {"group", kArtTypeGroup},
    {"path", kArtTypePath},
    {"compound-path", kArtTypeCompoundPath},
    {"text-frame", kArtTypeTextFrame},
    {"placed", kArtTypePlaced},
    {"raster", kArtTypeRaster},
};

// A fault of the text: where it is (a JSON pointer) and what was expected there.
struct SceneFault {
    std::string pointer;
    std::string message;
};

class SceneBuilder : public JsonEvents {
public:
    explicit SceneBuilder(Scene& scene) : scene_(scene) {}
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Set when the reading stopped at a fault of the text.
    const std::optional<SceneFault>& fault() const { return fault_; }

    // The reader's events; each answers false to stop the reading at a fault.
    bool Null() override;
    bool Boolean(bool value) override;
    bool Integer(int64_t value) override;
    bool Unsigned(uint64_t value) override;
    bool Number(double value, std::string_view written) override;
    bool String(std::string_view value) override;
    bool Key(std::string_view name) override;
    bool StartObject() override;
    bool EndObject() override;
    bool StartArray() override;
    bool EndArray() override;

    // The text is not JSON: the fault is placed where the reading stopped.
    void NotJson(const JsonError& error);

    // Where a value may stand, and so what it must be.
    enum class Place : uint8_t {
        Top,
        Scene,
        Document,
        ArtList,
        Art,
        Bounds,
        View,
        Window,
        Center,
        Host,
        MenuGroups,
        FailCalls,
        FailedCall,
    };

    // A value that is no object and no list.
    struct Scalar {
        enum class Kind : uint8_t { Null, Truth, Number, Text };
        explicit Scalar(Kind of) : kind(of) {}
        Kind kind;
        bool truth = false;
        double number = 0.0;
        std::optional<int64_t> whole; // the number, when it is a whole one that fits
        std::string_view written;     // the number as written, or the text
    };

    // The expectation at the place the next value stands.
    enum class Want : uint8_t {
        SceneObject,
        DocumentObject,
        ArtList,
        ArtObject,
        Bounds,
        ViewObject,
        Window,
        Center,
        HostObject,
        MenuGroupList,
        Kind,
        Text,
        Truth,
        Side,
        WindowSide,
        Coordinate,
        Zoom,
        MenuGroupName,
        FailCallList,
        FailedCallObject,
        Operation,
        Nth,
        OutputsMode,
        Surplus, // a list element beyond the two a pair holds: only counted
        Nothing, // after the whole scene
    };

private:
    static constexpr uint8_t kNoKey = 0xFF;
    static constexpr size_t kNone = SIZE_MAX;

    // An object or a list being read.
    struct Frame {
        Place place;
        uint8_t key = kNoKey;         // objects: the key whose value comes next
        uint16_t given = 0;           // objects: the keys seen, one bit each
        size_t index = 0;             // lists: the element being read
        Art* art = nullptr;           // Art: the object; ArtList: the group whose members these are
        size_t waitingMember = kNone; // Art: a clipping-path member waiting for "clipped"
    };

    Want Wanted() const;
    bool NumberValue(double number, std::optional<int64_t> whole, std::string_view written);
    bool Value(const Scalar& value);
    bool Open(bool object);
    bool Close();
    void Advance();

    bool CloseArt(Frame& frame);
    bool CloseBounds();
    bool AcceptKind(const Scalar& value);

    bool Fail(std::string pointer, std::string message);
    bool FailHere(std::string message) { return Fail(Pointer(), std::move(message)); }
    // The place of the value about to be read (or of the frame's own object when no key is
    // pending), shortened to its first and last steps when very deep.
    std::string Pointer(bool withPending = true) const;

    Scene& scene_;
    std::vector<Frame> frames_{Frame{Place::Top}};
    size_t artDepth_ = 0;
    bool done_ = false;
    std::array<std::optional<double>, 4> sides_{}; // the bounds being read
    std::string writtenNumber_;                    // a whole number's text, for messages
    std::optional<SceneFault> fault_;
};

} // namespace simhost
