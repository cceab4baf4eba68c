// JSON written straight into a buffer, a value at a time, without building a document first: the
// layer's writer for documents written as they go. The session trace of a large scene is
// hundreds of thousands of host calls, and a tree of them costs many times the text it becomes.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "simhost/json/json_string.h"
#include "simhost/json/text_buffer.h"

namespace simhost {

class JsonWriter {
public:
    // place: where the text goes (a script element of a page writes "<" as \u003c).
    JsonWriter(TextBuffer& out, JsonPlace place) : out_(out), place_(place) {}
    // spill: takes the text written so far away (to a file) when it has grown past a block, so
    // that a long list (the document's objects, the fit's targets) is never held whole. Called
    // between the items of such lists.
    JsonWriter(TextBuffer& out, JsonPlace place, std::function<void()> spill)
        : out_(out), place_(place), spill_(std::move(spill)) {}

    // The text is laid out to be read in review (the golden traces are kept in the repository):
    // a value on one line has ", " between its items and ": " after each name; a list or object
    // that holds many is laid out one item a line (Line), indented two spaces a level.

    // Punctuation and names the caller spells out: "{", "]", "{\"seq\": ".
    JsonWriter& Raw(std::string_view text) {
        out_.Append(text);
        return *this;
    }
    // "name": as the key of the member that follows; names are plain words.
    JsonWriter& Key(std::string_view name) {
        // One reservation for the three pieces: a trace writes a dozen names a host call.
        char* at = out_.Room(name.size() + 4);
        at[0] = '"';
        std::memcpy(at + 1, name.data(), name.size());
        at[name.size() + 1] = '"';
        at[name.size() + 2] = ':';
        at[name.size() + 3] = ' ';
        out_.Wrote(name.size() + 4);
        return *this;
    }
    // Between two items of a value written on one line.
    JsonWriter& Next() { return Raw(", "); }
    // A new line, indented to the depth of the item that starts it.
    JsonWriter& Line(int depth) {
        const size_t spaces = kIndent * static_cast<size_t>(depth);
        char* at = out_.Room(spaces + 1);
        at[0] = '\n';
        std::memset(at + 1, ' ', spaces);
        out_.Wrote(spaces + 1);
        return *this;
    }
    // Quoted by AppendJsonString: text that is not UTF-8 is replaced rather than refused, as
    // whatever bytes a module passes end up here.
    JsonWriter& String(std::string_view text);
    // The form nlohmann-json writes ("100.0", "0.03125", "1e+20"); null when not finite.
    JsonWriter& Number(double value);
    JsonWriter& Integer(int64_t value);
    JsonWriter& Count(uint64_t value);
    JsonWriter& Bool(bool value) { return Raw(value ? "true" : "false"); }
    JsonWriter& Null() { return Raw("null"); }
    // [left, top, right, bottom] and the like.
    JsonWriter& Numbers(const double* values, size_t count);

    // Between two items of a long list: the text so far may go.
    void ItemDone() {
        if (spill_ && out_.size() >= kWriteBlockBytes)
            spill_();
    }
    // Where the text goes, for JSON written beforehand and put aside (SpillText::CopyTo).
    TextBuffer& buffer() { return out_; }
    JsonPlace place() const { return place_; }

private:
    static constexpr size_t kIndent = 2;

    TextBuffer& out_;
    JsonPlace place_;
    std::function<void()> spill_;
};

} // namespace simhost
