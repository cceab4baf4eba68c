// The checks of the trace's shape.
#include "simhost/diff/trace_shape.h"

#include "simhost/diff/session_record.h"

namespace simhost::diff {

std::string Where::Pointer() const {
    std::string pointer(parent);
    if (index != SIZE_MAX)
        pointer.append("/").append(std::to_string(index));
    if (!member.empty())
        pointer.append("/").append(member);
    return pointer.empty() ? "/" : pointer;
}

Where Where::Member(std::string_view name) const {
    return Where(parent, index, name);
}

void Refuse(const Where& where, const std::string& what) {
    throw NotATrace("at " + where.Pointer() + ": " + what);
}

JsonValue Expect(JsonValue value, JsonType type, const Where& where) {
    const bool fits = type == JsonType::Number ? value.isNumber() : value.is(type);
    if (fits)
        return value;
    Refuse(where, std::string("expected ") + JsonTypeName(type) + ", found " +
                      (value.present() ? JsonTypeName(value.type()) : "nothing"));
}

JsonValue ExpectMember(JsonValue object, JsonType type, const Where& where) {
    return Expect(object[where.member], type, where);
}

uint64_t ExpectCount(JsonValue value, const Where& where) {
    const int64_t count = Expect(value, JsonType::Integer, where).integer();
    if (count < 0)
        Refuse(where, "expected a whole number from 0, found " + std::to_string(count));
    return static_cast<uint64_t>(count);
}

int64_t ExpectLink(JsonValue value, const Where& where) {
    if (value.is(JsonType::Null))
        return kNoLink;
    return static_cast<int64_t>(ExpectCount(value, where));
}

} // namespace simhost::diff
