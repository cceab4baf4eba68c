// Values as text for comparing and showing.
#include "simhost/diff/value_text.h"

#include <cinttypes>
#include <cstdio>

#include "simhost/diff/flag_names.h"
#include "simhost/json/json_string.h"
#include "simhost/text/number_text.h"
#include "simhost/text/printable_text.h"

namespace simhost::diff {

namespace {

constexpr size_t kLongestValue = 160;

std::string NumberText(JsonValue value) {
    if (value.is(JsonType::Integer))
        return std::to_string(value.integer());
    return ShortestDecimal(value.number());
}

std::string Joined(JsonValue list, const char* open, const char* close) {
    std::string text = open;
    bool first = true;
    for (JsonValue element : list.elements()) {
        text.append(first ? "" : ", ").append(PlainText(element));
        first = false;
    }
    return text.append(close);
}

std::string HandleText(JsonValue value, CallValueContext& context) {
    const std::string_view described = value["handle"].text();
    std::string text;
    if (!HandleRoles::IsAddress(described))
        text = Printable(described);
    else if (context.written)
        text = context.roles.Made(described, "handle");
    else
        text = context.roles.Named(described);
    if (value["art"].isNumber())
        text.append(" (object ").append(NumberText(value["art"])).append(")");
    return text;
}

std::string ListText(JsonValue value, CallValueContext& context) {
    std::string text;
    const std::string_view address = value["address"].text();
    if (HandleRoles::IsAddress(address)) {
        text = context.written ? context.roles.Made(address, "art list")
                               : context.roles.Named(address);
        if (context.written)
            context.listsMade.push_back(text);
        text.append(": ");
    }
    AppendPrintable(text, value["list"].text());
    if (value["art"].size() > 0)
        text.append(" (objects ").append(Joined(value["art"], "", ")"));
    if (value["artOmitted"].integer() > 0)
        text.append(" and ").append(NumberText(value["artOmitted"])).append(" more");
    return text;
}

} // namespace

void AppendPrintable(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) {
            out.append(PrintableText(text));
            return;
        }
    }
    out.append(text);
}

std::string Printable(std::string_view text) {
    std::string printable;
    AppendPrintable(printable, text);
    return printable;
}

std::string PlainText(JsonValue value) {
    switch (value.type()) {
    case JsonType::Null:
        return "null";
    case JsonType::Boolean:
        return value.boolean() ? "true" : "false";
    case JsonType::Integer:
    case JsonType::Number:
        return NumberText(value);
    case JsonType::String:
        return JsonString(std::string(value.text()));
    case JsonType::Array:
        return Joined(value, "[", "]");
    case JsonType::Object: {
        std::string text = "{";
        for (auto member = value.members().begin(); member != value.members().end(); ++member) {
            text.append(text.size() > 1 ? ", " : "")
                .append(JsonString(std::string(member.key())))
                .append(": ")
                .append(PlainText(*member));
        }
        return text.append("}");
    }
    }
    return "null";
}

std::string ResultText(int64_t code) {
    if (code == 0)
        return "0";
    const auto bits = static_cast<uint32_t>(code);
    const char letters[5] = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                             static_cast<char>(bits >> 8), static_cast<char>(bits), 0};
    bool printable = code >= INT32_MIN && code <= UINT32_MAX;
    for (int i = 0; i < 4; ++i)
        printable = printable && letters[i] >= 0x20 && letters[i] < 0x7F;
    if (!printable)
        return std::to_string(code);
    char text[32];
    std::snprintf(text, sizeof text, "0x%08" PRIX32 " '%s'", bits, letters);
    return text;
}

std::string Shorten(std::string_view text) {
    if (text.size() <= kLongestValue)
        return std::string(text);
    size_t cut = kLongestValue;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

std::string_view WithoutName(std::string_view name, std::string_view value) {
    if (value.size() > name.size() && value.starts_with(name) && value[name.size()] == ' ')
        return value.substr(name.size() + 1);
    return value;
}

std::string NamedValue(std::string_view name, std::string_view value) {
    if (value == name)
        return std::string(name);
    return std::string(name) + " " + std::string(WithoutName(name, value));
}

std::string CallValueText(JsonValue value, CallValueContext& context) {
    if (!value.is(JsonType::Object))
        return PlainText(value);
    if (value["rect"].present())
        return PlainText(value["rect"]);
    if (value["viewRect"].present())
        return "view " + PlainText(value["viewRect"]);
    if (value["point"].present())
        return Joined(value["point"], "(", ")");
    if (value["bits"].is(JsonType::Integer))
        return CallBitsText(context.op, static_cast<uint64_t>(value["bits"].integer()));
    if (value["word"].is(JsonType::String))
        return Printable(value["word"].text());
    if (value["handle"].is(JsonType::String))
        return HandleText(value, context);
    if (value["list"].is(JsonType::String))
        return ListText(value, context);
    return PlainText(value);
}

} // namespace simhost::diff
