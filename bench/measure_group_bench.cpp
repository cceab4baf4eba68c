// Measuring a wide group (a clipping group among its members) and a deep chain of groups around
// a clipping group, against the floor: a plain recursive walk that makes the same host calls
// and nothing else.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_host.h"
#include "bench/ratio_table.h"

namespace bench {
namespace {

constexpr ArtMatchSpec kClippingPaths[] = {
    {kArtTypePath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeCompoundPath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeTextFrame, 0, kArtAttrClipMask, kArtAttrClipMask},
};

RealRect WalkFloor(const HostSuites& host, Handle group) {
    ArtList list = nullptr;
    int32_t count = 0;
    host.matching.MatchingFindArtInArt(group, kClippingPaths, 3, &list, &count);
    RealRect result{1, 0, 0, 0};
    if (count == 0) {
        host.art.ArtGetTransformedBounds(group, nullptr, 0, &result);
        host.memory.MemoryReleaseHandle(list);
        return result;
    }
    int32_t clipped = 0;
    host.group.GroupGetClipped(group, &clipped);
    Handle member = nullptr;
    host.art.ArtGetFirstChild(group, &member);
    bool first = true;
    while (member != nullptr) {
        RealRect bounds{1, 0, 0, 0};
        if (clipped != 0) {
            uint32_t attributes = 0;
            host.art.ArtGetAttributes(member, kArtAttrClipMask, &attributes);
            if (attributes == kArtAttrClipMask)
                host.art.ArtGetTransformedBounds(member, nullptr, 0, &bounds);
        } else {
            int16_t type = 0;
            host.art.ArtGetType(member, &type);
            if (type == kArtTypeGroup)
                bounds = WalkFloor(host, member);
            else
                host.art.ArtGetBounds(member, &bounds);
        }
        if (bounds.left <= bounds.right) {
            if (first)
                result = bounds;
            else
                host.math.MathUniteRects(&result, &bounds, &result);
            first = false;
        }
        host.art.ArtGetNextSibling(member, &member);
    }
    host.memory.MemoryReleaseHandle(list);
    return result;
}

template <simhost::Art& (*Build)(simhost::Document&, int64_t)>
void MeasureGroup(benchmark::State& state) {
    StartedModule module;
    const Handle group = Build(module.host().document(), state.range(0)).handle();
    for (auto _ : state)
        benchmark::DoNotOptimize(module.plugin().MeasureGroup(group, 0));
}

template <simhost::Art& (*Build)(simhost::Document&, int64_t)>
void MeasureGroupFloor(benchmark::State& state) {
    StartedModule module;
    const Handle group = Build(module.host().document(), state.range(0)).handle();
    const HostSuites host(module.host());
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkFloor(host, group));
}

void Register(const char* row, const char* name, const char* floorName,
              benchmark::internal::Function* module, benchmark::internal::Function* floor,
              int64_t objects) {
    const std::string moduleName = BenchmarkName(name, objects);
    const std::string floorFullName = BenchmarkName(floorName, objects);
    benchmark::RegisterBenchmark(moduleName.c_str(), module)
        ->Arg(objects)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(floorFullName.c_str(), floor)
        ->Arg(objects)
        ->Unit(benchmark::kMillisecond);
    AddRatioRow(row, BenchmarkName(moduleName, objects), BenchmarkName(floorFullName, objects),
                double(objects));
}

} // namespace

void RegisterMeasureGroupBenchmarks() {
    Register("MeasureGroup, wide group", "MeasureGroupWide", "MeasureGroupWideFloor",
             MeasureGroup<AddWideGroup>, MeasureGroupFloor<AddWideGroup>, 100'000);
    for (int64_t levels : {1'000, 5'000})
        Register("MeasureGroup, deep chain", "MeasureGroupDeep", "MeasureGroupDeepFloor",
                 MeasureGroup<AddDeepChain>, MeasureGroupFloor<AddDeepChain>, levels);
}

} // namespace bench
