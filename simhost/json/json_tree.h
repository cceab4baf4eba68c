// A JSON document read into one flat array of 16-byte nodes, for files far larger than a tree of
// general-purpose values would fit in memory: a session trace of 10^5 objects holds millions of
// values. Its strings are kept end to end in one store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/json/json_reader.h"

namespace simhost {

enum class JsonType : uint8_t { Null, Boolean, Integer, Number, String, Array, Object };

// "a string", "an object", ...: for messages that say what was found.
const char* JsonTypeName(JsonType type);

class JsonTree;

// One value of a tree; cheap to copy. A value that is not there (a missing member) is absent:
// every question about it answers as for null.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(const JsonTree* tree, uint32_t index) : tree_(tree), index_(index) {}

    bool present() const { return tree_ != nullptr; }
    JsonType type() const;
    bool is(JsonType type) const { return present() && this->type() == type; }
    bool isNumber() const { return is(JsonType::Integer) || is(JsonType::Number); }

    bool boolean() const;
    int64_t integer() const;
    double number() const; // an integer too
    std::string_view text() const;
    size_t size() const; // elements of an array, members of an object
    JsonValue operator[](std::string_view key) const;

    // The elements of an array, or the members of an object, in order.
    class Iterator {
    public:
        Iterator(const JsonTree* tree, uint32_t index, bool members)
            : tree_(tree), index_(index), members_(members) {}
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }
        Iterator& operator++();
        JsonValue operator*() const;  // the element, or the member's value
        std::string_view key() const; // the member's key

    private:
        const JsonTree* tree_;
        uint32_t index_;
        bool members_;
    };
    struct Range {
        Iterator first, last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };
    Range elements() const; // empty unless an array
    Range members() const;  // empty unless an object

private:
    const JsonTree* tree_ = nullptr;
    uint32_t index_ = 0;
};

// An array whose elements are handed over one by one as they are read and then let go of, so
// that a list of 10^5 values never stands in the tree at once. The array itself stays in the
// tree, with its count and no elements.
struct JsonArrayStream {
    std::string_view pointer; // "/calls": arrays directly under the root or one object below
    std::function<void(JsonValue element, size_t index)> element;
};

class JsonTree {
public:
    // Reads text whole. Nesting deeper than kMaxDepth is refused, so that whoever walks the tree
    // may recurse.
    static std::optional<JsonTree> Parse(std::string_view text, JsonError& error,
                                         const std::vector<JsonArrayStream>& streams = {});
    static constexpr size_t kMaxDepth = 256;

    JsonValue root() const { return JsonValue(this, 0); }

private:
    friend class JsonValue;
    friend class JsonTreeBuilder;

    struct Node {
        JsonType type;
        uint32_t end; // the index past this value and everything it holds
        union {
            int64_t integer;
            double number;
            bool boolean;
            uint32_t count; // elements or members
            struct {
                uint32_t offset;
                uint32_t length;
            } string;
        };
    };
    static_assert(sizeof(Node) == 16);

    std::string strings_; // every string and key, decoded, end to end
    std::vector<Node> nodes_;
};

} // namespace simhost
