// Reading JSON (RFC 8259) into the flat tree: one pass, no recursion, so that no input can run
// the stack out; every failure names the line and column and what was expected there.
#include "simhost/diff/json_tree.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace simhost::diff {

namespace {

// The letter after a backslash, and the character it stands for.
constexpr char kEscapes[] = "\"\\/bfnrt";
constexpr char kEscaped[] = "\"\\/\b\f\n\r\t";

} // namespace

const char* JsonTypeName(JsonType type) {
    switch (type) {
    case JsonType::Null:
        return "null";
    case JsonType::Boolean:
        return "true or false";
    case JsonType::Integer:
        return "a whole number";
    case JsonType::Number:
        return "a number";
    case JsonType::String:
        return "a string";
    case JsonType::Array:
        return "a list";
    case JsonType::Object:
        return "an object";
    }
    return "a value";
}

class JsonParser {
public:
    JsonParser(JsonTree& tree, JsonError& error, const std::vector<JsonArrayStream>& streams)
        : tree_(tree), text_(tree.text_), error_(error), streams_(streams) {}

    bool Run() {
        // A trace spends about six bytes of text on each value; streamed arrays take most.
        tree_.nodes_.reserve(streams_.empty() ? text_.size() / 6 + 1 : 4096);
        bool wantValue = true;
        for (;;) {
            if (wantValue) {
                if (!BeginValue())
                    return false;
                wantValue = !completed_;
                continue;
            }
            SkipSpace();
            if (open_.empty()) {
                if (at_ < text_.size())
                    return Fail("expected the end of the document", true);
                return true;
            }
            const bool inObject = At(open_.back()).type == JsonType::Object;
            if (Peek() == ',') {
                ++at_;
                if (inObject && !MemberKey())
                    return false;
                wantValue = true;
                continue;
            }
            if (Peek() != (inObject ? '}' : ']'))
                return Fail(inObject ? "expected ',' or '}' after a member"
                                     : "expected ',' or ']' after an element",
                            true);
            ++at_;
            Close();
        }
    }

private:
    JsonTree::Node& At(uint32_t index) { return tree_.nodes_[index]; }
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool Fail(const std::string& what, bool showFound) {
        size_t line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        error_.line = line;
        error_.column = at_ - lineStart + 1;
        error_.what = what;
        if (!showFound)
            return false;
        if (at_ >= text_.size()) {
            error_.what += ", found the end of the file";
            return false;
        }
        const auto c = static_cast<unsigned char>(text_[at_]);
        char found[32];
        if (c >= 0x20 && c < 0x7F)
            std::snprintf(found, sizeof found, ", found '%c'", c);
        else
            std::snprintf(found, sizeof found, ", found the byte 0x%02X", c);
        error_.what += found;
        return false;
    }

    uint32_t Add(JsonType type) {
        JsonTree::Node node{};
        node.type = type;
        tree_.nodes_.push_back(node);
        const auto index = static_cast<uint32_t>(tree_.nodes_.size() - 1);
        At(index).end = index + 1;
        return index;
    }

    // A value is whole: the container around it counts it, and a streamed array hands it over
    // and lets it go.
    void Completed(uint32_t value) {
        completed_ = true;
        if (open_.empty())
            return;
        const size_t index = At(open_.back()).count++;
        const JsonArrayStream* stream = openStreams_.back();
        if (stream == nullptr)
            return;
        stream->element(JsonValue(&tree_, value), index);
        tree_.nodes_.resize(value);
    }

    void Close() {
        const uint32_t index = open_.back();
        open_.pop_back();
        openKeys_.pop_back();
        openStreams_.pop_back();
        At(index).end = static_cast<uint32_t>(tree_.nodes_.size());
        Completed(index);
    }

    // The stream for an array opened under key, when the pointer of the array is one of them.
    const JsonArrayStream* StreamFor(std::string_view key) const {
        if (streams_.empty() || open_.size() > 2)
            return nullptr;
        std::string pointer;
        for (size_t level = 1; level < openKeys_.size(); ++level)
            pointer.append("/").append(openKeys_[level]);
        pointer.append("/").append(key);
        for (const JsonArrayStream& stream : streams_) {
            if (stream.pointer == pointer)
                return &stream;
        }
        return nullptr;
    }

    bool BeginValue() {
        completed_ = false;
        SkipSpace();
        const char c = Peek();
        if (c == '{' || c == '[') {
            if (open_.size() >= JsonTree::kMaxDepth)
                return Fail("nested deeper than " + std::to_string(JsonTree::kMaxDepth) + " levels",
                            false);
            // A member's value follows its key's node.
            const bool inObject = !open_.empty() && At(open_.back()).type == JsonType::Object;
            const bool nearRoot = open_.size() <= 2;
            const std::string_view key =
                inObject && nearRoot
                    ? JsonValue(&tree_, static_cast<uint32_t>(tree_.nodes_.size() - 1)).text()
                    : std::string_view();
            const JsonArrayStream* stream = c == '[' && inObject ? StreamFor(key) : nullptr;
            const uint32_t index = Add(c == '{' ? JsonType::Object : JsonType::Array);
            At(index).count = 0;
            open_.push_back(index);
            openKeys_.emplace_back(key);
            openStreams_.push_back(stream);
            ++at_;
            SkipSpace();
            if (Peek() == (c == '{' ? '}' : ']')) {
                ++at_;
                Close();
                return true;
            }
            return c == '[' || MemberKey();
        }
        if (c == '"') {
            if (!ReadString())
                return false;
            Completed(static_cast<uint32_t>(tree_.nodes_.size() - 1));
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            if (!ReadNumber())
                return false;
            Completed(static_cast<uint32_t>(tree_.nodes_.size() - 1));
            return true;
        }
        for (const char* word : {"null", "true", "false"}) {
            const size_t length = std::strlen(word);
            if (text_.compare(at_, length, word) == 0) {
                const uint32_t index = Add(word[0] == 'n' ? JsonType::Null : JsonType::Boolean);
                At(index).boolean = word[0] == 't';
                at_ += length;
                Completed(index);
                return true;
            }
        }
        return Fail("expected a value", true);
    }

    // The key of a member and the colon after it; its value comes next.
    bool MemberKey() {
        SkipSpace();
        if (Peek() != '"')
            return Fail("expected a member's key in quotes", true);
        if (!ReadString())
            return false;
        SkipSpace();
        if (Peek() != ':')
            return Fail("expected ':' after the key", true);
        ++at_;
        return true;
    }

    bool ReadString() {
        const size_t start = ++at_;
        size_t i = start;
        while (i < text_.size() && text_[i] != '"' && text_[i] != '\\' &&
               static_cast<unsigned char>(text_[i]) >= 0x20)
            ++i;
        const uint32_t index = Add(JsonType::String);
        if (i < text_.size() && text_[i] == '"') {
            At(index).string = {static_cast<uint32_t>(start), static_cast<uint32_t>(i - start)};
            at_ = i + 1;
            return true;
        }
        at_ = i;
        const size_t offset = tree_.decoded_.size();
        tree_.decoded_.append(text_, start, i - start);
        if (!ReadEscaped())
            return false;
        At(index).decoded = true;
        At(index).string = {static_cast<uint32_t>(offset),
                            static_cast<uint32_t>(tree_.decoded_.size() - offset)};
        return true;
    }

    // The rest of a string from its first escape, decoded onto decoded_.
    bool ReadEscaped() {
        std::string& out = tree_.decoded_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character inside a string (it must be escaped)", false);
            if (c != '\\') {
                out += c;
                ++at_;
                continue;
            }
            const char escape = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
            at_ += 2;
            const char* simple = std::strchr(kEscapes, escape);
            if (escape != '\0' && simple != nullptr) {
                out += kEscaped[simple - kEscapes];
                continue;
            }
            if (escape != 'u') {
                at_ -= 1;
                return Fail("expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)", true);
            }
            uint32_t code = 0;
            if (!Hex4(code))
                return false;
            if (code >= 0xD800 && code < 0xDC00 && text_.compare(at_, 2, "\\u") == 0) {
                const size_t back = at_;
                at_ += 2;
                uint32_t low = 0;
                if (!Hex4(low))
                    return false;
                if (low >= 0xDC00 && low < 0xE000)
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                else
                    at_ = back;
            }
            AppendUtf8(code >= 0xD800 && code < 0xE000 ? 0xFFFD : code, out);
        }
        return Fail("the string is not closed", true);
    }

    bool Hex4(uint32_t& code) {
        if (at_ + 4 > text_.size())
            return Fail("expected four hexadecimal digits after \\u", true);
        const char* first = text_.data() + at_;
        const auto read = std::from_chars(first, first + 4, code, 16);
        if (read.ptr != first + 4 || read.ec != std::errc())
            return Fail("expected four hexadecimal digits after \\u", true);
        at_ += 4;
        return true;
    }

    static void AppendUtf8(uint32_t code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The grammar checked here; the value read by from_chars, which takes a little more.
    bool ReadNumber() {
        const size_t start = at_;
        size_t i = at_ + (text_[at_] == '-' ? 1 : 0);
        auto digits = [&] {
            const size_t from = i;
            while (i < text_.size() && IsDigit(text_[i]))
                ++i;
            return i > from;
        };
        // A leading zero stands alone: what follows it is not part of the number.
        if (i < text_.size() && text_[i] == '0') {
            ++i;
        } else if (!digits()) {
            at_ = i;
            return Fail("expected a number", true);
        }
        bool integer = true;
        if (i < text_.size() && text_[i] == '.') {
            ++i;
            integer = false;
            if (!digits()) {
                at_ = i;
                return Fail("expected digits after the decimal point", true);
            }
        }
        if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
            ++i;
            integer = false;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
                ++i;
            if (!digits()) {
                at_ = i;
                return Fail("expected digits in the exponent", true);
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + i;
        if (integer) {
            int64_t value = 0;
            const auto read = std::from_chars(first, last, value);
            if (read.ec == std::errc() && read.ptr == last) {
                At(Add(JsonType::Integer)).integer = value;
                at_ = i;
                return true;
            }
        }
        double value = 0;
        const auto read = std::from_chars(first, last, value);
        if (read.ec != std::errc() || read.ptr != last)
            return Fail("a number beyond the range of a double", false);
        At(Add(JsonType::Number)).number = value;
        at_ = i;
        return true;
    }

    JsonTree& tree_;
    std::string_view text_;
    JsonError& error_;
    size_t at_ = 0;
    bool completed_ = false;
    const std::vector<JsonArrayStream>& streams_;
    std::vector<uint32_t> open_;        // the arrays and objects being read, innermost last
    std::vector<std::string> openKeys_; // the key each was opened under, near the root only
    std::vector<const JsonArrayStream*> openStreams_; // the stream of each, if any
};

std::optional<JsonTree> JsonTree::Parse(std::string_view text, JsonError& error,
                                        const std::vector<JsonArrayStream>& streams) {
    if (text.size() >= std::numeric_limits<uint32_t>::max()) {
        error = {1, 1, "the file is larger than 4 GiB"};
        return std::nullopt;
    }
    std::optional<JsonTree> tree(JsonTree{});
    tree->text_ = text;
    // A byte-order mark, which some editors put before UTF-8, says nothing about the values.
    if (tree->text_.starts_with("\xEF\xBB\xBF"))
        tree->text_.remove_prefix(3);
    JsonParser parser(*tree, error, streams);
    if (!parser.Run())
        return std::nullopt;
    return tree;
}

JsonType JsonValue::type() const {
    return present() ? tree_->nodes_[index_].type : JsonType::Null;
}

bool JsonValue::boolean() const {
    return is(JsonType::Boolean) && tree_->nodes_[index_].boolean;
}

int64_t JsonValue::integer() const {
    if (is(JsonType::Integer))
        return tree_->nodes_[index_].integer;
    return 0;
}

double JsonValue::number() const {
    if (is(JsonType::Integer))
        return static_cast<double>(tree_->nodes_[index_].integer);
    if (is(JsonType::Number))
        return tree_->nodes_[index_].number;
    return 0;
}

std::string_view JsonValue::text() const {
    if (!is(JsonType::String))
        return {};
    const auto& node = tree_->nodes_[index_];
    const std::string_view store = node.decoded ? std::string_view(tree_->decoded_) : tree_->text_;
    return store.substr(node.string.offset, node.string.length);
}

size_t JsonValue::size() const {
    return is(JsonType::Array) || is(JsonType::Object) ? tree_->nodes_[index_].count : 0;
}

JsonValue JsonValue::operator[](std::string_view key) const {
    for (auto member = members().begin(); member != members().end(); ++member) {
        if (member.key() == key)
            return *member;
    }
    return {};
}

JsonValue::Range JsonValue::elements() const {
    if (!is(JsonType::Array))
        return {{tree_, 0, false}, {tree_, 0, false}};
    return {{tree_, index_ + 1, false}, {tree_, tree_->nodes_[index_].end, false}};
}

JsonValue::Range JsonValue::members() const {
    if (!is(JsonType::Object))
        return {{tree_, 0, true}, {tree_, 0, true}};
    return {{tree_, index_ + 1, true}, {tree_, tree_->nodes_[index_].end, true}};
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
    // A member is its key's node and then its value's.
    index_ = tree_->nodes_[members_ ? index_ + 1 : index_].end;
    return *this;
}

JsonValue JsonValue::Iterator::operator*() const {
    return JsonValue(tree_, members_ ? index_ + 1 : index_);
}

std::string_view JsonValue::Iterator::key() const {
    return JsonValue(tree_, index_).text();
}

} // namespace simhost::diff
