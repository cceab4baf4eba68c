// The module started in-process against the simulated host with its call log off, the host's
// own suite tables, through which the baselines make the same calls in a bare loop, and the
// stand-in handler of the host's messages.
#include "bench/bench_host.h"

#include <string>
#include <utility>

#include "plugin/plugin_main.h"

namespace bench {
namespace {

// The stand-in's handler; one host, on one thread, is active at a time.
StandInHandler::Handler* gHandler = nullptr;

Result StandInEntry(const char* /*caller*/, const char* /*selector*/, void* message) {
    return (*gHandler)(message);
}

} // namespace

StartedModule::StartedModule() : host_(std::make_unique<simhost::SimHost>()) {
    host_->UseInProcessModule(PluginMain);
    host_->log().SetEnabled(false);
    host_->Startup();
}

StartedModule::~StartedModule() {
    host_->Shutdown();
}

snugview::SnugviewPlugin& StartedModule::plugin() {
    return *static_cast<snugview::SnugviewPlugin*>(static_cast<ai::Plugin*>(host_->instanceSlot()));
}

Handle StartedModule::Item(const char* key) {
    const simhost::MenuItem* item = host_->menus().FindItem(key);
    return item != nullptr ? item->handle() : nullptr;
}

StandInHandler::StandInHandler(simhost::SimHost& host, Handler handler)
    : host_(host), moduleEntry_(host.module().entry()), handler_(std::move(handler)) {
    gHandler = &handler_;
    host_.UseInProcessModule(StandInEntry);
}

StandInHandler::~StandInHandler() {
    host_.UseInProcessModule(moduleEntry_);
    gHandler = nullptr;
}

HostSuites::HostSuites(simhost::SimHost& host)
    : host(host), art(HostSuite<ArtSuite>(host, host::kArtSuite)),
      view(HostSuite<DocumentViewSuite>(host, host::kDocumentViewSuite)),
      matching(HostSuite<MatchingArtSuite>(host, host::kMatchingArtSuite)),
      memory(HostSuite<MdMemorySuite>(host, host::kMdMemorySuite)),
      group(HostSuite<GroupSuite>(host, host::kGroupSuite)),
      math(HostSuite<RealMathSuite>(host, host::kRealMathSuite)) {}

HostSuites::~HostSuites() {
    const BasicSuite& basic = *host.basicSuite();
    basic.SuiteRelease(host::kArtSuite.name, host::kArtSuite.version);
    basic.SuiteRelease(host::kDocumentViewSuite.name, host::kDocumentViewSuite.version);
    basic.SuiteRelease(host::kMatchingArtSuite.name, host::kMatchingArtSuite.version);
    basic.SuiteRelease(host::kMdMemorySuite.name, host::kMdMemorySuite.version);
    basic.SuiteRelease(host::kGroupSuite.name, host::kGroupSuite.version);
    basic.SuiteRelease(host::kRealMathSuite.name, host::kRealMathSuite.version);
}

void AddTargetedPaths(simhost::Document& document, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        const double x = double(i % 1000) * 10;
        const double y = double(i / 1000) * 10;
        document.Select(document.AddPath("p", {x, y + 5, x + 5, y}));
    }
}

simhost::Art& AddWideGroup(simhost::Document& document, int64_t members) {
    simhost::Art& group = document.AddGroup("wide");
    for (int64_t i = 0; i < members; ++i) {
        if (i == members / 2) {
            simhost::Art& clip = document.AddClipGroup("clip", &group);
            document.AddClipPath("clipPath", {0, 50, 50, 0}, clip);
            document.AddPath("hidden", {-1e6, 1e6, 1e6, -1e6}, &clip);
            continue;
        }
        const double x = double(i) * 10;
        document.AddPath("m", {x, 5, x + 5, 0}, &group);
    }
    document.Select(group);
    return group;
}

simhost::Art& AddDeepChain(simhost::Document& document, int64_t levels) {
    simhost::Art* outer = nullptr;
    simhost::Art* parent = nullptr;
    for (int64_t level = 0; level < levels; ++level) {
        simhost::Art& group = document.AddGroup("g", parent);
        document.AddPath("p", {double(level), 1, double(level) + 1, 0}, &group);
        if (outer == nullptr)
            outer = &group;
        parent = &group;
    }
    simhost::Art& clip = document.AddClipGroup("clip", parent);
    document.AddClipPath("clipPath", {-5, 10, 5, -10}, clip);
    document.AddPath("hidden", {-1e6, 1e6, 1e6, -1e6}, &clip);
    if (outer == nullptr)
        outer = &clip;
    document.Select(*outer);
    return *outer;
}

} // namespace bench
