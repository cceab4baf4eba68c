// Checking that a JSON document has the session trace's shape while reading it: a value of the
// wrong kind ends the reading with where it is (a JSON pointer) and what was expected there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "simhost/json/json_tree.h"

namespace simhost::diff {

class NotATrace : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value is: "/calls/5/op". Put together only when it is reported, as a trace of 10^5
// calls is checked value by value.
struct Where {
    Where(std::string_view parentPointer, size_t at = SIZE_MAX, std::string_view memberName = {})
        : parent(parentPointer), index(at), member(memberName) {}
    std::string_view parent; // "/calls"
    size_t index;            // 5, or none
    std::string_view member; // "op", or none
    std::string Pointer() const;
    Where Member(std::string_view name) const; // only below a parent with no index
};

[[noreturn]] void Refuse(const Where& where, const std::string& what);

// The value, when it is of this type (Number takes an integer too); otherwise refused.
JsonValue Expect(JsonValue value, JsonType type, const Where& where);
// object[where.member], when it is of this type.
JsonValue ExpectMember(JsonValue object, JsonType type, const Where& where);
// A whole number from 0, and a link to a call: such a number or null.
uint64_t ExpectCount(JsonValue value, const Where& where);
int64_t ExpectLink(JsonValue value, const Where& where);

} // namespace simhost::diff
