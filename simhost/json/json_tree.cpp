// The flat tree, built from the reader's events with a stack of its own (no recursion, so that
// no input can run the stack out), and the questions asked of its values.
#include "simhost/json/json_tree.h"

#include <limits>

namespace simhost {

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

// The tree built from the reader's events; an array at one of the streams' pointers hands each
// element over as soon as it is whole and lets it go.
class JsonTreeBuilder : public JsonEvents {
public:
    JsonTreeBuilder(JsonTree& tree, const std::vector<JsonArrayStream>& streams)
        : tree_(tree), streams_(streams) {}

    const std::string& refusal() const { return refusal_; }

    bool Null() override { return Completed(Add(JsonType::Null)); }
    bool Boolean(bool value) override {
        const uint32_t index = Add(JsonType::Boolean);
        At(index).boolean = value;
        return Completed(index);
    }
    bool Integer(int64_t value) override {
        const uint32_t index = Add(JsonType::Integer);
        At(index).integer = value;
        return Completed(index);
    }
    bool Unsigned(uint64_t value) override {
        return Number(static_cast<double>(value), std::string_view());
    }
    bool Number(double value, std::string_view) override {
        const uint32_t index = Add(JsonType::Number);
        At(index).number = value;
        return Completed(index);
    }
    bool String(std::string_view value) override { return Completed(AddString(value)); }
    // A member is its key's node and then its value's.
    bool Key(std::string_view key) override {
        AddString(key);
        return true;
    }
    bool StartObject() override { return Open(JsonType::Object); }
    bool StartArray() override { return Open(JsonType::Array); }
    bool EndObject() override { return Close(); }
    bool EndArray() override { return Close(); }

private:
    struct OpenValue {
        uint32_t index;
        std::string key;               // the key it was opened under, near the root only
        const JsonArrayStream* stream; // when its elements are handed over
        size_t strings;                // the size of the string store when it opened
    };

    JsonTree::Node& At(uint32_t index) { return tree_.nodes_[index]; }

    uint32_t Add(JsonType type) {
        JsonTree::Node node{};
        node.type = type;
        tree_.nodes_.push_back(node);
        const auto index = static_cast<uint32_t>(tree_.nodes_.size() - 1);
        At(index).end = index + 1;
        return index;
    }

    uint32_t AddString(std::string_view value) {
        const uint32_t index = Add(JsonType::String);
        At(index).string = {static_cast<uint32_t>(tree_.strings_.size()),
                            static_cast<uint32_t>(value.size())};
        tree_.strings_.append(value);
        return index;
    }

    // A value is whole: the container around it counts it, and a streamed array hands it over
    // and lets it go, its strings with it.
    bool Completed(uint32_t value, size_t stringsBefore = SIZE_MAX) {
        if (open_.empty())
            return true;
        const size_t index = At(open_.back().index).count++;
        const JsonArrayStream* stream = open_.back().stream;
        if (stream == nullptr)
            return true;
        if (stringsBefore == SIZE_MAX)
            stringsBefore = At(value).type == JsonType::String ? At(value).string.offset
                                                               : tree_.strings_.size();
        stream->element(JsonValue(&tree_, value), index);
        tree_.nodes_.resize(value);
        tree_.strings_.resize(stringsBefore);
        return true;
    }

    bool Open(JsonType type) {
        if (open_.size() >= JsonTree::kMaxDepth) {
            refusal_ = "nested deeper than " + std::to_string(JsonTree::kMaxDepth) + " levels";
            return false;
        }
        // Near the root, a member's value follows its key's node.
        const bool inObject = !open_.empty() && At(open_.back().index).type == JsonType::Object;
        std::string key;
        if (inObject && open_.size() <= 2)
            key = JsonValue(&tree_, static_cast<uint32_t>(tree_.nodes_.size() - 1)).text();
        const JsonArrayStream* stream =
            type == JsonType::Array && inObject ? StreamFor(key) : nullptr;
        const size_t strings = tree_.strings_.size();
        const uint32_t index = Add(type);
        At(index).count = 0;
        open_.push_back({index, std::move(key), stream, strings});
        return true;
    }

    bool Close() {
        const OpenValue closed = std::move(open_.back());
        open_.pop_back();
        At(closed.index).end = static_cast<uint32_t>(tree_.nodes_.size());
        return Completed(closed.index, closed.strings);
    }

    // The stream for an array opened under key, when the pointer of the array is one of them:
    // arrays directly under the root or one object below.
    const JsonArrayStream* StreamFor(const std::string& key) const {
        if (streams_.empty() || open_.size() > 2)
            return nullptr;
        std::string pointer;
        for (size_t level = 1; level < open_.size(); ++level)
            pointer.append("/").append(open_[level].key);
        pointer.append("/").append(key);
        for (const JsonArrayStream& stream : streams_) {
            if (stream.pointer == pointer)
                return &stream;
        }
        return nullptr;
    }

    JsonTree& tree_;
    const std::vector<JsonArrayStream>& streams_;
    std::vector<OpenValue> open_; // the arrays and objects being read, innermost last
    std::string refusal_;
};

std::optional<JsonTree> JsonTree::Parse(std::string_view text, JsonError& error,
                                        const std::vector<JsonArrayStream>& streams) {
    if (text.size() >= std::numeric_limits<uint32_t>::max()) {
        error = {1, 1, "the file is larger than 4 GiB", {}};
        return std::nullopt;
    }
    std::optional<JsonTree> tree(JsonTree{});
    // A trace spends about six bytes of text on each value; streamed arrays take most.
    tree->nodes_.reserve(streams.empty() ? text.size() / 6 + 1 : 4096);
    JsonTreeBuilder builder(*tree, streams);
    if (ReadJson(text, builder, error))
        return tree;
    if (error.what.empty())
        error.what = builder.refusal();
    return std::nullopt;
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
    return std::string_view(tree_->strings_).substr(node.string.offset, node.string.length);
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

} // namespace simhost
