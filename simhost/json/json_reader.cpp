// The JSON reader: nlohmann-json's event parser (SAX), with its failures said again in our words
// at the line and column where the fault is.
//
// Why nlohmann-json: measured on the 2-core build machine (shared, load 4 to 10) on one session
// trace of the 10^5-path scene of scripts/scene-scale.py (72 MB, 26 million values, the calls,
// objects and fit targets handed over one at a time), processor time per read:
//   the hand-written tokenizer this replaced, its tree included     0.15 s
//   nlohmann-json's event parser, doing nothing with the events     0.53 s
//   the same building the compact tree (json_tree.cpp)             0.64 s
//   Debian's simdjson 3.0.1: its own tree 0.05 s; every value walked on demand 0.17 s
// simdjson is by far the fastest, but Debian ships it built for Linux alone, with no sources: the
// Windows program (MinGW-w64) could have it only by carrying simdjson's sources here, and it says
// nothing of where a fault is. nlohmann-json is header-only, already built for every target and
// places its faults. The price: `simhost diff` of two such traces went from about 2.0 s to about
// 3.1 s of processor time (peak memory unchanged, 208 MB), within its goal of 5 s and 1 GB.
#include "simhost/json/json_reader.h"

#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

namespace simhost {

namespace {

using Library = nlohmann::json;

// The text as the parser reads it, one byte at a time, leaving behind how far it has read: an
// event a reader refuses stops the parser with no place of its own. Only read again so after a
// refusal, as keeping count costs a tenth of the reading.
class TrackedInput {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedInput(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    TrackedInput& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    TrackedInput operator++(int) {
        TrackedInput before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedInput& other) const { return at_ == other.at_; }
    bool operator!=(const TrackedInput& other) const { return at_ != other.at_; }

private:
    const char* at_;
    const char** reached_;
};

// The library's events handed on, counted; its failures kept to be said again. Given a count,
// it stops at that event without handing it on.
class EventsAdapter {
public:
    explicit EventsAdapter(JsonEvents& events, uint64_t stopAt = UINT64_MAX)
        : events_(events), stopAt_(stopAt) {}

    bool null() { return Next() && events_.Null(); }
    bool boolean(bool value) { return Next() && events_.Boolean(value); }
    bool number_integer(Library::number_integer_t value) {
        return Next() && events_.Integer(value);
    }
    bool number_unsigned(Library::number_unsigned_t value) {
        if (value <= static_cast<uint64_t>(INT64_MAX))
            return Next() && events_.Integer(static_cast<int64_t>(value));
        return Next() && events_.Unsigned(value);
    }
    bool number_float(Library::number_float_t value, const Library::string_t& written) {
        return Next() && events_.Number(value, written);
    }
    bool string(Library::string_t& value) { return Next() && events_.String(value); }
    bool binary(Library::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return Next() && events_.StartObject(); }
    bool key(Library::string_t& key) { return Next() && events_.Key(key); }
    bool end_object() { return Next() && events_.EndObject(); }
    bool start_array(std::size_t) { return Next() && events_.StartArray(); }
    bool end_array() { return Next() && events_.EndArray(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        failed_ = true;
        position_ = position;
        token_ = token;
        id_ = error.id;
        message_ = error.what();
        return false;
    }

    uint64_t events() const { return seen_; }
    bool failed() const { return failed_; }
    size_t position() const { return position_; } // bytes read, the failing one included
    const std::string& token() const { return token_; }
    int id() const { return id_; }
    const std::string& message() const { return message_; }

private:
    bool Next() { return ++seen_ < stopAt_; }

    JsonEvents& events_;
    uint64_t stopAt_;
    uint64_t seen_ = 0;
    bool failed_ = false;
    size_t position_ = 0;
    std::string token_;
    int id_ = 0;
    std::string message_;
};

void Place(std::string_view text, size_t offset, JsonError& error) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    error.line = line;
    error.column = offset - lineStart + 1;
}

std::string Found(std::string_view text, size_t offset) {
    if (offset >= text.size())
        return ", found the end of the file";
    const auto c = static_cast<unsigned char>(text[offset]);
    char found[32];
    if (c >= 0x20 && c < 0x7F)
        std::snprintf(found, sizeof found, ", found '%c'", c);
    else
        std::snprintf(found, sizeof found, ", found the byte 0x%02X", c);
    return found;
}

// What the parser wanted where a token it could not take stands, from the part of the grammar
// the library names ("syntax error while parsing object key - ...").
std::string Expected(const std::string& message) {
    const auto context = [&](const char* name) {
        return message.find(std::string("while parsing ") + name + " -") != std::string::npos;
    };
    if (context("object key"))
        return "expected a member's key in quotes";
    if (context("object separator"))
        return "expected ':' after the key";
    if (context("object"))
        return "expected ',' or '}' after a member";
    if (context("array"))
        return "expected ',' or ']' after an element";
    if (message.find("; expected end of input") != std::string::npos)
        return "expected the end of the document";
    return "expected a value";
}

// A fault inside one token (a string, a number, a word) as the library's lexer found it: what it
// is, and whether the byte it stopped at is worth naming.
struct TokenFault {
    const char* libraryText;
    const char* what;
    bool showFound;
};
constexpr TokenFault kTokenFaults[] = {
    {"invalid string: control character",
     "a control character inside a string (it must be "
     "escaped)",
     false},
    {"invalid string: forbidden character after backslash",
     "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)", true},
    {"invalid string: '\\u' must be followed by 4 hex digits",
     "expected four hexadecimal digits after \\u", true},
    {"invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF",
     "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to \\uDFFF)", false},
    {"invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF",
     "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it", false},
    {"invalid string: ill-formed UTF-8 byte", "text that is not UTF-8", true},
    {"invalid string: missing closing quote", "the string is not closed", true},
    {"invalid number; expected digit after '-'", "expected a number", true},
    {"invalid number; expected digit after '.'", "expected digits after the decimal point", true},
    {"invalid number; expected '+', '-', or digit after exponent",
     "expected digits in the exponent", true},
    {"invalid number; expected digit after exponent sign", "expected digits in the exponent", true},
};

// Where the token that ends at stop begins, from its kind as the library names it ("unexpected
// number literal"). The library's own copy of the token is exact for a string or a number, which
// it reads afresh; before a word or a bracket it may hold what came before.
size_t TokenStart(std::string_view text, size_t stop, const EventsAdapter& adapter) {
    const std::string& message = adapter.message();
    const auto unexpected = [&](const char* kind) {
        return message.find(std::string("- unexpected ") + kind) != std::string::npos;
    };
    if (unexpected("end of input"))
        return text.size();
    if (adapter.id() == 406 || unexpected("number literal") || unexpected("string literal"))
        return stop + 1 - std::min(adapter.token().size(), stop + 1);
    for (const std::string_view word : {"true", "false", "null"}) {
        if (unexpected((std::string(word) + " literal").c_str()))
            return stop + 1 - word.size();
    }
    if (message.find("invalid literal") == std::string::npos)
        return stop; // a bracket, a comma or a colon
    // A word none of JSON's: it begins where the longest unfinished true, false or null before
    // the byte that ended it does.
    size_t start = std::min(stop, text.size());
    for (size_t length = 1; length < 5 && length <= stop; ++length) {
        const std::string_view before = text.substr(stop - length, length);
        for (const std::string_view word : {"true", "false", "null"}) {
            if (before.size() < word.size() && word.starts_with(before))
                start = stop - length;
        }
    }
    return start;
}

void Describe(std::string_view text, const EventsAdapter& adapter, JsonError& error) {
    // The byte the parser stopped at: the last it read (the end of the file counts as one).
    const size_t stop = adapter.position() - 1;
    const std::string& message = adapter.message();
    if (adapter.id() == 406) {
        Place(text, TokenStart(text, stop, adapter), error);
        error.what = "a number beyond the range of a double";
        error.numberOutOfRange = adapter.token();
        return;
    }
    for (const TokenFault& fault : kTokenFaults) {
        if (message.find(fault.libraryText) != std::string::npos) {
            Place(text, stop, error);
            error.what = fault.what + (fault.showFound ? Found(text, stop) : "");
            return;
        }
    }
    // A token the grammar does not allow there, or a word that is none of JSON's: named by its
    // first byte, where it begins.
    const size_t start = TokenStart(text, stop, adapter);
    Place(text, start, error);
    error.what = Expected(message) + Found(text, start);
}

} // namespace

bool ReadJson(std::string_view text, JsonEvents& events, JsonError& error) {
    // A byte-order mark, which some editors put before UTF-8, says nothing about the values.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The library takes a zero byte for the end of the text, and would take what comes before it
    // for the whole; JSON has no place for one.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos) {
        error = JsonError{};
        Place(text, zero, error);
        error.what = "a zero byte, which JSON text never holds";
        return false;
    }
    const char* reached = text.data();
    EventsAdapter adapter(events);
    const bool read =
        Library::sax_parse(TrackedInput(text.data(), &reached),
                           TrackedInput(text.data() + text.size(), &reached), &adapter);
    if (read)
        return true;
    error = JsonError{};
    if (adapter.failed()) {
        Describe(text, adapter, error);
        return false;
    }
    // An event refused: the place is the last byte read, the bracket of an object or list.
    Place(text, static_cast<size_t>(reached - text.data()) - 1, error);
    return false;
}

} // namespace simhost
