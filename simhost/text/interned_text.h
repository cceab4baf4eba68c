// Texts kept once and named by number: two traces whose calls share a text share its number, so
// that aligning the calls compares numbers, and a trace of 10^5 calls keeps each distinct call
// once. The texts sit in large blocks and the table is open addressing over flat arrays: a
// lookup touches few cache lines, which is most of what reading a large trace costs.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace simhost {

class InternedText {
public:
    uint32_t Id(std::string_view text);
    // Room for this many more texts without growing the table on the way.
    void Reserve(size_t more);
    // Stays valid as long as this object, whatever is interned after it.
    std::string_view Text(uint32_t id) const { return texts_[id]; }
    size_t size() const { return texts_.size(); }

private:
    std::string_view Keep(std::string_view text);
    void Rehash(size_t slots);

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t blockLeft_ = 0;
    char* blockNext_ = nullptr;
    std::vector<std::string_view> texts_; // by id
    std::vector<uint64_t> hashes_;        // by id
    // The upper half of a text's hash and its id + 1, or 0 for an empty slot: most slots that
    // hold another text are passed over without reading it.
    std::vector<uint64_t> slots_;
};

} // namespace simhost
