// A menu message through PluginMain, routing and the exception boundary included, against a
// direct call of the operation it reaches in the same message; and a start-up against its 93
// bare acquisitions in a start-up message.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/bench_host.h"
#include "bench/ratio_table.h"
#include "plugin/plugin_main.h"

namespace bench {
namespace {

// Each message is sent by the host: dispatched, it reaches PluginMain; direct, a stand-in that
// calls the operation itself. Both pay the host's own work around a message alike.
void MenuUpdateDispatched(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    const Handle item = module.Item("Snugview");
    for (auto _ : state)
        benchmark::DoNotOptimize(module.host().MenuUpdate(item));
}

void MenuUpdateDirect(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    const Handle item = module.Item("Snugview");
    const StandInHandler direct(
        module.host(), [&](void* message) { return module.plugin().HandleMenuUpdate(message); });
    for (auto _ : state)
        benchmark::DoNotOptimize(module.host().MenuUpdate(item));
}

void MenuGoDispatched(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    const Handle item = module.Item("Snugview");
    for (auto _ : state)
        benchmark::DoNotOptimize(module.host().MenuGo(item));
}

void MenuGoDirect(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    const Handle item = module.Item("Snugview");
    const StandInHandler direct(module.host(), [&](void*) { return module.plugin().FitView(); });
    for (auto _ : state)
        benchmark::DoNotOptimize(module.host().MenuGo(item));
}

// A fresh host for every start-up, made and ended outside the timing: a host that saw a start
// before holds its menus and notifiers.
void Startup(benchmark::State& state) {
    std::optional<simhost::SimHost> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();
        host.emplace();
        host->UseInProcessModule(PluginMain);
        host->log().SetEnabled(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(host->Startup());
        state.PauseTiming();
        host->Shutdown();
        state.ResumeTiming();
    }
}

// The 93 acquisitions made in a start-up message of a fresh host, as the module's are.
void StartupFloor(benchmark::State& state) {
    std::optional<simhost::SimHost> host;
    std::optional<StandInHandler> acquisitions;
    for (auto _ : state) {
        state.PauseTiming();
        acquisitions.reset();
        host.reset();
        host.emplace();
        host->log().SetEnabled(false);
        const BasicSuite& basic = *host->basicSuite();
        acquisitions.emplace(*host, [&basic](void*) {
            for (const simhost::GrantedSuite& suite : simhost::kGrantedSuites) {
                const void* table = nullptr;
                basic.SuiteAcquire(suite.name, suite.version, &table);
                benchmark::DoNotOptimize(table);
            }
            return Result{0};
        });
        state.ResumeTiming();
        benchmark::DoNotOptimize(host->Startup());
        state.PauseTiming();
        for (const simhost::GrantedSuite& suite : simhost::kGrantedSuites)
            basic.SuiteRelease(suite.name, suite.version);
        state.ResumeTiming();
    }
    acquisitions.reset();
}

} // namespace

void RegisterDispatchBenchmarks() {
    benchmark::RegisterBenchmark("MenuUpdateDispatched", MenuUpdateDispatched);
    benchmark::RegisterBenchmark("MenuUpdateDirect", MenuUpdateDirect);
    AddRatioRow("AI Update via PluginMain", "MenuUpdateDispatched", "MenuUpdateDirect", 1);
    benchmark::RegisterBenchmark("MenuGoDispatched", MenuGoDispatched);
    benchmark::RegisterBenchmark("MenuGoDirect", MenuGoDirect);
    AddRatioRow("AI Go (1 path) via PluginMain", "MenuGoDispatched", "MenuGoDirect", 1);
    benchmark::RegisterBenchmark("Startup", Startup)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StartupFloor", StartupFloor)->Unit(benchmark::kMicrosecond);
    AddRatioRow("Start-up vs 93 bare acquisitions", "Startup", "StartupFloor", 93);
}

} // namespace bench
