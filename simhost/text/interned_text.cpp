// Keeping each distinct text once.
#include "simhost/text/interned_text.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace simhost {

namespace {

constexpr size_t kBlockSize = size_t{1} << 20;

} // namespace

uint32_t InternedText::Id(std::string_view text) {
    // At most half full, so that probes stay short.
    if ((texts_.size() + 1) * 2 > slots_.size())
        Rehash(slots_.empty() ? 1024 : slots_.size() * 2);
    const uint64_t hash = std::hash<std::string_view>()(text);
    const uint64_t tag = hash & ~uint64_t{0xFFFFFFFF};
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint64_t held = slots_[slot];
        if (held == 0) {
            const auto id = static_cast<uint32_t>(texts_.size());
            texts_.push_back(Keep(text));
            hashes_.push_back(hash);
            slots_[slot] = tag | (id + 1);
            return id;
        }
        const auto id = static_cast<uint32_t>(held & 0xFFFFFFFF) - 1;
        if ((held & ~uint64_t{0xFFFFFFFF}) == tag && texts_[id] == text)
            return id;
    }
}

std::string_view InternedText::Keep(std::string_view text) {
    if (text.empty())
        return {};
    if (text.size() > blockLeft_) {
        const size_t size = std::max(kBlockSize, text.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        blockNext_ = blocks_.back().get();
        blockLeft_ = size;
    }
    std::memcpy(blockNext_, text.data(), text.size());
    const std::string_view kept(blockNext_, text.size());
    blockNext_ += text.size();
    blockLeft_ -= text.size();
    return kept;
}

void InternedText::Reserve(size_t more) {
    const size_t texts = texts_.size() + more;
    texts_.reserve(texts);
    hashes_.reserve(texts);
    size_t slots = std::max<size_t>(slots_.size(), 1024);
    while (slots < texts * 2)
        slots *= 2;
    if (slots != slots_.size())
        Rehash(slots);
}

void InternedText::Rehash(size_t slots) {
    slots_.assign(slots, 0);
    const size_t mask = slots_.size() - 1;
    for (size_t id = 0; id < texts_.size(); ++id) {
        size_t slot = hashes_[id] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = (hashes_[id] & ~uint64_t{0xFFFFFFFF}) | (id + 1);
    }
}

} // namespace simhost
