// Putting a call's key together and taking it apart.
#include "simhost/diff/call_key.h"

#include "simhost/diff/value_text.h"

namespace simhost::diff {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::string CallKey(const CallFields& fields) {
    std::string key = fields.suite;
    for (const std::string* part : {&fields.op, &fields.passed, &fields.written, &fields.result})
        key.append(1, kFieldSeparator).append(*part);
    return key.append(1, kFieldSeparator).append(fields.injected ? "injected" : "");
}

CallFields ReadCallKey(std::string_view key) {
    const std::vector<std::string_view> parts = Split(key, kFieldSeparator);
    CallFields fields;
    if (parts.size() != 6)
        return fields;
    fields.suite = parts[0];
    fields.op = parts[1];
    fields.passed = parts[2];
    fields.written = parts[3];
    fields.result = parts[4];
    fields.injected = !parts[5].empty();
    return fields;
}

std::vector<std::pair<std::string_view, std::string_view>> SplitValues(std::string_view values) {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    if (values.empty())
        return pairs;
    for (std::string_view part : Split(values, kValueSeparator)) {
        const size_t name = part.find(kNameSeparator);
        if (name == std::string_view::npos)
            pairs.emplace_back(part, std::string_view());
        else
            pairs.emplace_back(part.substr(0, name), part.substr(name + 1));
    }
    return pairs;
}

std::string ValuesLine(std::string_view values) {
    std::string line;
    for (const auto& [name, value] : SplitValues(values))
        line.append(line.empty() ? "" : ", ").append(NamedValue(name, Shorten(value)));
    return line;
}

std::string MessageKey(const std::string& name, const std::string& result) {
    return name + kFieldSeparator + result;
}

std::string_view MessageResult(std::string_view key) {
    const size_t at = key.rfind(kFieldSeparator);
    return at == std::string_view::npos ? std::string_view() : key.substr(at + 1);
}

std::string CallLine(const CallFields& fields) {
    std::string line = fields.op + "(" + ValuesLine(fields.passed) + ")";
    if (!fields.written.empty())
        line.append(" -> ").append(ValuesLine(fields.written));
    if (fields.result != "0")
        line.append(" = ").append(fields.result);
    if (fields.injected)
        line.append(" (failed on purpose)");
    return line;
}

} // namespace simhost::diff
