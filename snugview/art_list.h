// OwnedArtList: the art list a matching-art request hands out, given back to the host when the
// owner ends, also when an exception leaves the scope that holds it; and the two requests that
// fill one.
#pragma once

#include <cstdint>
#include <span>

#include "host/abi_types.h"

namespace snugview {

class OwnedArtList {
public:
    OwnedArtList() noexcept = default;
    // Movable, so that the lists of the groups being measured can live in a growable stack; the
    // list moved from is left empty and gives nothing back.
    OwnedArtList(OwnedArtList&& other) noexcept;
    OwnedArtList& operator=(OwnedArtList&&) = delete;
    ~OwnedArtList();

    OwnedArtList(const OwnedArtList&) = delete;
    OwnedArtList& operator=(const OwnedArtList&) = delete;

    // Outputs for the request; both are still at their empty values when the request ends.
    ArtList* HandleOutput() noexcept { return &list_; }
    int32_t* CountOutput() noexcept { return &count_; }

    // The number of art handles that can be read: a host that reports matches but hands out no
    // list, or a handle with no list behind it, has found nothing usable.
    int32_t Count() const noexcept {
        return list_ != nullptr && *list_ != nullptr && count_ > 0 ? count_ : 0;
    }
    Handle At(int32_t index) const noexcept { return (*list_)[index]; }

private:
    ArtList list_ = nullptr;
    int32_t count_ = 0;
};

// Asks the host for every object whose attributes under mask equal value, one request record
// per type code.
void CollectTargetedArt(std::span<const int16_t> typeCodes, uint32_t mask, uint32_t value,
                        OwnedArtList& list);

// Asks the host for the clipping paths inside group, at any depth, of every kind of art that
// can serve as one.
void FindClippingPaths(Handle group, OwnedArtList& list);

} // namespace snugview
