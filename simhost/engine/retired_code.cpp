// Retired code ranges in plain atomics, readable from a crash handler.
#include "simhost/engine/retired_code.h"

#include <array>
#include <atomic>

namespace simhost {

namespace {

struct RetiredRange {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<uint32_t> load{0};
};

// A module's file maps as a handful of ranges per load, and a validator session reloads it a
// few times: this is room enough, and the newest ranges always fit.
constexpr size_t kRangesKept = 256;
std::array<RetiredRange, kRangesKept> gRanges;
std::atomic<size_t> gNext{0};

} // namespace

void NoteRetiredCode(uintptr_t begin, uintptr_t end, uint32_t load) {
    RetiredRange& range = gRanges[gNext.fetch_add(1) % kRangesKept];
    range.end.store(0);
    range.begin.store(begin);
    range.load.store(load);
    range.end.store(end);
}

uint32_t RetiredCodeLoad(uintptr_t address) {
    for (const RetiredRange& range : gRanges) {
        if (address >= range.begin.load() && address < range.end.load())
            return range.load.load();
    }
    return 0;
}

} // namespace simhost
