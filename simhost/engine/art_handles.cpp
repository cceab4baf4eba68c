// Art handles, the same in every message or renumbered for each.
#include "simhost/engine/art_handles.h"

namespace simhost {

Handle ArtHandles::HandOut(const Document& document, const Art& art) {
    if (!renumbered_)
        return art.handle();
    const size_t index = document.IndexOf(art.handle());
    // The object keeps the handle it got first in this message: the message's earliest block
    // that covers it.
    Block* covering = nullptr;
    for (auto block = blocks_.rbegin(); block != blocks_.rend() && block->message == message_;
         ++block) {
        if (index < block->size)
            covering = &*block;
    }
    // A block is made at the message's first handle, for the document as it is then, and
    // another only for an object added since (the host may add art between the calls it takes
    // outside any message).
    if (covering == nullptr) {
        Block block{std::make_unique<char[]>(document.size()), document.size(), message_};
        start_[reinterpret_cast<uintptr_t>(block.addresses.get())] = blocks_.size();
        blocks_.push_back(std::move(block));
        covering = &blocks_.back();
    }
    return &covering->addresses[index];
}

ArtHandles::Found ArtHandles::Resolve(const Document& document, Handle handle) const {
    if (!renumbered_)
        return {document.FromHandle(handle), 0};
    const auto address = reinterpret_cast<uintptr_t>(handle);
    auto after = start_.upper_bound(address);
    if (after == start_.begin())
        return {};
    --after;
    const Block& block = blocks_[after->second];
    const uintptr_t index = address - after->first;
    if (index >= block.size)
        return {};
    if (block.message != message_)
        return {nullptr, block.message};
    return {document.AtIndex(index), 0};
}

void ArtHandles::MessageEnded() {
    ++message_;
}

} // namespace simhost
