// Building call values and their readable form.
#include "simhost/engine/call_value.h"

#include "simhost/text/number_text.h"

#include <cstdio>

namespace simhost {

namespace {

CallValue Make(const char* name, ValueKind kind, bool labelled = false) {
    CallValue value;
    value.name = name;
    value.kind = kind;
    value.labelled = labelled;
    return value;
}

// A view rectangle's integers, held as doubles, read as their own digits here too.
std::string Braced(const double* numbers, size_t count) {
    std::string text(1, '{');
    for (size_t i = 0; i < count; ++i)
        text.append(i > 0 ? ", " : "").append(ShortestDecimal(numbers[i]));
    return text.append(1, '}');
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    return quoted.append(text).append(1, '"');
}

} // namespace

CallValue NullValue(const char* name) {
    return Make(name, ValueKind::Null);
}

CallValue IntegerValue(const char* name, int64_t integer, bool labelled) {
    CallValue value = Make(name, ValueKind::Integer, labelled);
    value.integer = integer;
    return value;
}

CallValue BitsValue(const char* name, uint32_t bits, bool labelled) {
    CallValue value = Make(name, ValueKind::Bits, labelled);
    value.integer = bits;
    return value;
}

CallValue NumberValue(const char* name, double number, bool labelled) {
    CallValue value = Make(name, ValueKind::Number, labelled);
    value.numbers[0] = number;
    return value;
}

CallValue TextValue(const char* name, const char* text, bool labelled) {
    if (text == nullptr) {
        CallValue value = Make(name, ValueKind::Null, labelled);
        return value;
    }
    return TextValue(name, std::string(text), labelled);
}

CallValue TextValue(const char* name, const std::string& text, bool labelled) {
    CallValue value = Make(name, ValueKind::Text, labelled);
    value.text = text;
    return value;
}

CallValue WordValue(const char* name, std::string word, bool labelled) {
    CallValue value = Make(name, ValueKind::Word, labelled);
    value.text = std::move(word);
    return value;
}

CallValue PointValue(const char* name, const RealPoint* point) {
    if (point == nullptr)
        return NullValue(name);
    CallValue value = Make(name, ValueKind::Point);
    value.numbers = {point->h, point->v, 0.0, 0.0};
    return value;
}

CallValue ArtRectValue(const char* name, const RealRect* rect) {
    if (rect == nullptr)
        return NullValue(name);
    CallValue value = Make(name, ValueKind::ArtRect);
    value.numbers = {rect->left, rect->top, rect->right, rect->bottom};
    return value;
}

CallValue ViewRectValue(const char* name, const IntRect* rect) {
    if (rect == nullptr)
        return NullValue(name);
    CallValue value = Make(name, ValueKind::ViewRect);
    value.numbers = {static_cast<double>(rect->left), static_cast<double>(rect->top),
                     static_cast<double>(rect->right), static_cast<double>(rect->bottom)};
    return value;
}

CallValue HandleValue(const char* name, Handle handle, std::string described, bool labelled) {
    CallValue value = Make(name, ValueKind::Handle, labelled);
    value.handle = handle;
    value.text = std::move(described);
    return value;
}

CallValue HandleListValue(const char* name, Handle list, std::vector<Handle> handles,
                          std::string described) {
    CallValue value = Make(name, ValueKind::HandleList);
    value.list = list;
    value.handles = std::move(handles);
    value.text = std::move(described);
    return value;
}

std::string FormatValue(const CallValue& value) {
    std::string shown;
    switch (value.kind) {
    case ValueKind::Null:
        shown = "null";
        break;
    case ValueKind::Integer:
        shown = std::to_string(value.integer);
        break;
    case ValueKind::Bits: {
        char text[24];
        std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value.integer));
        shown = text;
        break;
    }
    case ValueKind::Number:
        shown = ShortestDecimal(value.numbers[0]);
        break;
    case ValueKind::Text:
        shown = Quoted(value.text);
        break;
    case ValueKind::Point:
        shown = Braced(value.numbers.data(), 2);
        break;
    case ValueKind::ArtRect:
    case ValueKind::ViewRect:
        shown = Braced(value.numbers.data(), 4);
        break;
    case ValueKind::Word:
        shown = value.text;
        break;
    case ValueKind::Handle:
        shown = value.role.empty() ? value.text : value.role;
        break;
    case ValueKind::HandleList:
        shown = value.role.empty() ? value.text : value.role + ": " + value.text;
        break;
    }
    if (!value.labelled)
        return shown;
    return std::string(value.name).append(1, ' ').append(shown);
}

std::string FormatCall(const CallValues& passed, const CallValues& written) {
    std::string text;
    for (const CallValue& value : passed)
        text.append(text.empty() ? "" : ", ").append(FormatValue(value));
    if (written.empty())
        return text;
    text.append(text.empty() ? "-> " : " -> ");
    bool first = true;
    for (const CallValue& value : written) {
        text.append(first ? "" : ", ").append(FormatValue(value));
        first = false;
    }
    return text;
}

} // namespace simhost
