// The matching-art requests, and giving back the lists they hand out.
#include "snugview/art_list.h"

#include <array>
#include <utility>
#include <vector>

#include "host/suite_pointers.h"

namespace snugview {
namespace {

// Every kind of art the host lets serve as a clipping path.
constexpr std::array<ArtMatchSpec, 3> kClippingPathRecords{{
    {kArtTypePath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeCompoundPath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeTextFrame, 0, kArtAttrClipMask, kArtAttrClipMask},
}};

} // namespace

OwnedArtList::OwnedArtList(OwnedArtList&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)), count_(std::exchange(other.count_, 0)) {}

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

void FindClippingPaths(Handle group, OwnedArtList& list) {
    host::MatchingArt().MatchingFindArtInArt(group, kClippingPathRecords.data(),
                                             static_cast<int16_t>(kClippingPathRecords.size()),
                                             list.HandleOutput(), list.CountOutput());
}

} // namespace snugview
