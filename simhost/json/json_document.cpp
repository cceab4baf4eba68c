// Writing documents through nlohmann-json's serialiser, and building one whole from the reader's
// events.
#include "simhost/json/json_document.h"

#include <vector>

namespace simhost {

namespace {

// Each value put where it belongs: as the root, as the next element of the innermost list, or
// as the member of the innermost object named by the key before it.
class DocumentBuilder : public JsonEvents {
public:
    // Set once a whole value has been read.
    std::optional<Json>& root() { return root_; }

    bool Null() override { return Place(Json(nullptr)); }
    bool Boolean(bool value) override { return Place(Json(value)); }
    // A whole number from 0 held unsigned, as the library's own parser holds it.
    bool Integer(int64_t value) override {
        return Place(value >= 0 ? Json(static_cast<uint64_t>(value)) : Json(value));
    }
    bool Unsigned(uint64_t value) override { return Place(Json(value)); }
    bool Number(double value, std::string_view) override { return Place(Json(value)); }
    bool String(std::string_view value) override { return Place(Json(std::string(value))); }
    bool Key(std::string_view key) override {
        key_ = key;
        return true;
    }
    bool StartObject() override { return Open(Json::object()); }
    bool StartArray() override { return Open(Json::array()); }
    bool EndObject() override { return Close(); }
    bool EndArray() override { return Close(); }

private:
    Json* Put(Json value) {
        if (open_.empty())
            return &root_.emplace(std::move(value));
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        // A key given twice keeps its last value, as most readers of JSON do.
        Json& member = container[key_];
        member = std::move(value);
        return &member;
    }
    bool Place(Json value) {
        Put(std::move(value));
        return true;
    }
    bool Open(Json value) {
        open_.push_back(Put(std::move(value)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::optional<Json> root_; // optional, so that making a builder cannot throw
    std::vector<Json*> open_;  // the lists and objects being filled, innermost last
    std::string key_;
};

} // namespace

std::string JsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJsonDocument(std::string_view text, JsonError& error) {
    DocumentBuilder builder;
    if (!ReadJson(text, builder, error))
        return std::nullopt;
    return std::move(builder.root());
}

} // namespace simhost
