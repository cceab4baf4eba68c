#include "snugview/art_list.h"

#include <vector>

#include "host/suite_pointers.h"

namespace snugview {

OwnedArtList::~OwnedArtList() {
    if (list_ != nullptr)
        host::MdMemory().MemoryReleaseHandle(list_);
}

void CollectTargetedArt(std::span<const int16_t> typeCodes, uint32_t mask, uint32_t value,
                        OwnedArtList& list) {
    std::vector<ArtMatchSpec> records;
    records.reserve(typeCodes.size());
    for (const int16_t type : typeCodes)
        records.push_back(ArtMatchSpec{type, 0, mask, value});
    host::MatchingArt().MatchingFindArt(records.data(), static_cast<int16_t>(records.size()),
                                        list.HandleOutput(), list.CountOutput());
}

} // namespace snugview
