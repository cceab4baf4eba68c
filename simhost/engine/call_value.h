// The arguments and outputs of one host call kept as data: a reader (the session trace, a test)
// can tell a rectangle from an art object without parsing the readable log line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/abi_types.h"

namespace simhost {

enum class ValueKind : uint8_t {
    Null,       // a null pointer where a value was expected
    Integer,    // integer
    Bits,       // integer, read as a bit set
    Number,     // numbers[0]
    Text,       // text, quoted in the readable form
    Word,       // text, bare in the readable form ("set", a list of match records)
    Point,      // numbers: h, v
    ArtRect,    // numbers: left, top, right, bottom in artwork coordinates (y up)
    ViewRect,   // numbers: left, top, right, bottom in view units (y down)
    Handle,     // handle; text: what the host knew it as when the call was made
    HandleList, // handles; list: the list's own handle; text: how many and the first few by name
};

struct CallValue {
    const char* name = ""; // the parameter's name, static text
    ValueKind kind = ValueKind::Null;
    bool labelled = false; // the readable form says "name value"
    std::array<double, 4> numbers{};
    int64_t integer = 0;
    std::string text;
    Handle handle = nullptr;     // a Handle's (one in a vector would cost an allocation a call)
    std::vector<Handle> handles; // a HandleList's
    // A list's own handle, which the module later gives back: a reader of the calls can tell which
    // list a release names only by it.
    Handle list = nullptr;
    // What the log calls a handle the host made ("art list 2"), in place of its address; the
    // trace keeps the address, by which its readers match a list given back to the one made.
    std::string role;
};
using CallValues = std::vector<CallValue>;

// The values in order, each moved in: a braced list would copy every one (a handle's text, an
// art list of a million objects).
template <class... Values> CallValues ValuesOf(Values&&... values) {
    CallValues all;
    all.reserve(sizeof...(values));
    (all.push_back(std::forward<Values>(values)), ...);
    return all;
}

CallValue NullValue(const char* name);
CallValue IntegerValue(const char* name, int64_t integer, bool labelled = false);
CallValue BitsValue(const char* name, uint32_t bits, bool labelled = false);
CallValue NumberValue(const char* name, double number, bool labelled = false);
CallValue TextValue(const char* name, const char* text, bool labelled = false); // null: Null
CallValue TextValue(const char* name, const std::string& text, bool labelled = false);
CallValue WordValue(const char* name, std::string word, bool labelled = false);
CallValue PointValue(const char* name, const RealPoint* point); // null: Null
CallValue ArtRectValue(const char* name, const RealRect* rect); // null: Null
CallValue ViewRectValue(const char* name, const IntRect* rect); // null: Null
CallValue HandleValue(const char* name, Handle handle, std::string described,
                      bool labelled = false);
CallValue HandleListValue(const char* name, Handle list, std::vector<Handle> handles,
                          std::string described);

// "{0, 10, 10, 0}", "art 'mask'", "mask 0x1000", "art list 1: 2 [mask, photo]": one value as the
// log line shows it.
std::string FormatValue(const CallValue& value);
// "a, b -> out": what the module passed, then what the host wrote.
std::string FormatCall(const CallValues& passed, const CallValues& written);

} // namespace simhost
