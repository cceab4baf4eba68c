// The fit over N targeted paths, chosen from the menu as the host does, against the floor: the
// same host calls in a bare loop, with nothing of the module's between them, made in the same
// menu message.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_host.h"
#include "bench/ratio_table.h"

namespace bench {
namespace {

constexpr Handle kActiveView = nullptr;

// Shows that the module and its floor ask the host for the same number of things.
void CountHostCalls(benchmark::State& state, uint64_t calls) {
    state.counters["host calls"] =
        benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
}

void FitView(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), state.range(0));
    const Handle fit = module.Item("Snugview");
    const uint64_t callsBefore = module.host().log().totalCalls();
    for (auto _ : state)
        benchmark::DoNotOptimize(module.host().MenuGo(fit));
    CountHostCalls(state, module.host().log().totalCalls() - callsBefore);
}

// The fit's host calls in a bare loop, as the fit makes them for a selection of paths.
void FitViewCalls(const HostSuites& host) {
    const ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
    ArtList list = nullptr;
    int32_t count = 0;
    host.matching.MatchingFindArt(&targeted, 1, &list, &count);
    IntRect viewRect{};
    for (int32_t i = 0; i < count; ++i) {
        int16_t type = 0;
        host.art.ArtGetType((*list)[i], &type);
        RealRect bounds{};
        host.art.ArtGetBounds((*list)[i], &bounds);
        host.view.ViewMapRectToView(kActiveView, &bounds, &viewRect);
    }
    RealRect visible{};
    host.view.ViewGetBounds(kActiveView, &visible);
    IntRect frame{};
    host.view.ViewMapRectToViewAlt(kActiveView, &visible, &frame);
    host.view.ViewMapRectToArtworkAlt(kActiveView, &frame, &visible);
    RealRect size{};
    host.view.ViewMapRectToArtworkAlt(kActiveView, &viewRect, &size);
    RealRect place{};
    host.view.ViewMapRectToArtwork(kActiveView, &viewRect, &place);
    const RealPoint center{place.left, place.top};
    host.view.ViewSetCenter(kActiveView, &center);
    double zoom = 0;
    host.view.ViewGetZoom(kActiveView, &zoom);
    host.view.ViewSetZoom(kActiveView, zoom);
    host.memory.MemoryReleaseHandle(list);
    benchmark::DoNotOptimize(size);
}

// The same menu message as the module's, handled by the bare loop: the host charges both alike.
void FitViewFloor(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), state.range(0));
    const Handle fit = module.Item("Snugview");
    const HostSuites host(module.host());
    const StandInHandler floor(module.host(), [&](void*) {
        FitViewCalls(host);
        return 0;
    });
    const uint64_t callsBefore = module.host().log().totalCalls();
    for (auto _ : state)
        benchmark::DoNotOptimize(module.host().MenuGo(fit));
    CountHostCalls(state, module.host().log().totalCalls() - callsBefore);
}

} // namespace

void RegisterFitViewBenchmarks() {
    for (int64_t objects : {1'000, 10'000, 100'000, 1'000'000}) {
        const std::string module = BenchmarkName("FitView", objects);
        const std::string floor = BenchmarkName("FitViewFloor", objects);
        benchmark::RegisterBenchmark(module.c_str(), FitView)
            ->Arg(objects)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(floor.c_str(), FitViewFloor)
            ->Arg(objects)
            ->Unit(benchmark::kMillisecond);
        AddRatioRow("FitView, paths", BenchmarkName(module, objects), BenchmarkName(floor, objects),
                    double(objects));
    }
}

} // namespace bench
