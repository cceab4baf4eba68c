// JSON written straight into a buffer, a value at a time, without building a document first: the
// session trace of a large scene is hundreds of thousands of host calls, and a tree of them
// costs many times the text it becomes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "simhost/report/text_buffer.h"

namespace simhost {

class JsonWriter {
public:
    // inPage: the text goes inside an HTML script element, where "<" is written as \u003c (see
    // JsonForScriptElement).
    JsonWriter(TextBuffer& out, bool inPage) : out_(out), inPage_(inPage) {}
    // spill: takes the text written so far away (to a file) when it has grown past a block, so
    // that a long list (the document's objects, the fit's targets) is never held whole. Called
    // between the items of such lists.
    JsonWriter(TextBuffer& out, bool inPage, std::function<void()> spill)
        : out_(out), inPage_(inPage), spill_(std::move(spill)) {}

    // Punctuation and names the caller spells out: "{", "],", "\"calls\":[".
    JsonWriter& Raw(std::string_view text) {
        out_.Append(text);
        return *this;
    }
    // "name": as the key of the member that follows; names are plain words.
    JsonWriter& Key(std::string_view name) {
        out_.Append('"');
        out_.Append(name);
        out_.Append("\":");
        return *this;
    }
    // Text that is not UTF-8 is replaced rather than refused: whatever bytes a module passes
    // end up here.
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
    bool inPage() const { return inPage_; }

private:
    TextBuffer& out_;
    bool inPage_;
    std::function<void()> spill_;
};

} // namespace simhost
