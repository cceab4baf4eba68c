// A menu message through PluginMain, routing and the exception boundary included, against a
// direct call of the operation it reaches; and a start-up against its 93 bare acquisitions.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/bench_host.h"
#include "bench/ratio_table.h"
#include "plugin/plugin_main.h"

namespace bench {
namespace {

void MenuUpdateDispatched(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    MenuMessage record = module.MenuRecord(module.Item("Snugview"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PluginMain("AI Menu", "AI Update", &record));
}

void MenuUpdateDirect(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    MenuMessage record = module.MenuRecord(module.Item("Snugview"));
    for (auto _ : state)
        benchmark::DoNotOptimize(module.plugin().HandleMenuUpdate(&record));
}

void MenuGoDispatched(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    MenuMessage record = module.MenuRecord(module.Item("Snugview"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PluginMain("AI Menu", "AI Go", &record));
}

void MenuGoDirect(benchmark::State& state) {
    StartedModule module;
    AddTargetedPaths(module.host().document(), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(module.plugin().FitView());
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

void StartupFloor(benchmark::State& state) {
    std::optional<simhost::SimHost> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();
        host.emplace();
        host->log().SetEnabled(false);
        const BasicSuite& basic = *host->basicSuite();
        state.ResumeTiming();
        for (const simhost::GrantedSuite& suite : simhost::kGrantedSuites) {
            const void* table = nullptr;
            basic.SuiteAcquire(suite.name, suite.version, &table);
            benchmark::DoNotOptimize(table);
        }
        state.PauseTiming();
        for (const simhost::GrantedSuite& suite : simhost::kGrantedSuites)
            basic.SuiteRelease(suite.name, suite.version);
        state.ResumeTiming();
    }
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
