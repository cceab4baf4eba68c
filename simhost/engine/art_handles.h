// The art handles the host hands the module.
//
// The everyday host hands out an object's address, the same in every message. The strict host
// takes the freedom the contract leaves it: an art handle serves only the message that obtained
// it. Each message that hands out art gets a block of addresses of its own, never reused, and
// an object's handle is its place in that block; once the message has ended, a call with one of
// its handles is refused as stale, so that a module keeping art from an earlier message is
// caught at its first use of it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/abi_types.h"
#include "simhost/state/document.h"

namespace simhost {

class ArtHandles {
public:
    // Before the first message.
    void SetRenumberedEachMessage(bool renumbered) { renumbered_ = renumbered; }

    // The handle of art for the message in progress.
    Handle HandOut(const Document& document, const Art& art);

    struct Found {
        Art* art = nullptr;     // the object, when the handle serves the message in progress
        uint64_t staleFrom = 0; // otherwise, the message (from 1) that handed it out; 0: never
    };
    Found Resolve(const Document& document, Handle handle) const;

    // The message in progress has ended: its handles stop working.
    void MessageEnded();
    // The message in progress (or the next to be sent), from 1.
    uint64_t message() const { return message_; }

private:
    struct Block {
        std::unique_ptr<char[]> addresses; // one per object of the document, by IndexOf
        size_t size = 0;
        uint64_t message = 0;
    };
    bool renumbered_ = false;
    uint64_t message_ = 1;              // the message in progress, from 1
    std::vector<Block> blocks_;         // every message's, kept so that no address is reused
    std::map<uintptr_t, size_t> start_; // a block's first address -> its index in blocks_
};

} // namespace simhost
