// What the benchmarks share: the module linked in and started against the simulated host (call
// logging off), the documents they measure, the host's suite tables for the baselines, which
// make the same host calls as the module in a bare loop, and the stand-in that runs a baseline
// as the handler of the host's message, where the module's calls are made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/suite_pointers.h"
#include "simhost/engine/simulated_host.h"
#include "snugview/snugview_plugin.h"

namespace bench {

// A simulated host with the module in process, started; shut down when it ends.
class StartedModule {
public:
    StartedModule();
    ~StartedModule();
    StartedModule(const StartedModule&) = delete;
    StartedModule& operator=(const StartedModule&) = delete;

    simhost::SimHost& host() { return *host_; }
    snugview::SnugviewPlugin& plugin();
    Handle Item(const char* key);

private:
    std::unique_ptr<simhost::SimHost> host_;
};

// While it lives, every message the host sends reaches handler in place of the module's entry
// point (the module stays started, its instance kept). A baseline run this way is charged by the
// host what the module is charged: whatever the host does around a message and for each call
// made inside one, so that a ratio shows the module's own work alone.
class StandInHandler {
public:
    using Handler = std::function<Result(void* message)>;
    StandInHandler(simhost::SimHost& host, Handler handler);
    ~StandInHandler();
    StandInHandler(const StandInHandler&) = delete;
    StandInHandler& operator=(const StandInHandler&) = delete;

private:
    simhost::SimHost& host_;
    simhost::PluginMainFn moduleEntry_;
    Handler handler_;
};

// The host's own table of a suite, acquired through the basic suite as the module acquires it.
template <class Suite> const Suite& HostSuite(simhost::SimHost& host, const host::SuiteId& suite) {
    const void* table = nullptr;
    host.basicSuite()->SuiteAcquire(suite.name, suite.version, &table);
    return *static_cast<const Suite*>(table);
}

// The suites the fit and the measuring call, held for the baselines and given back at the end.
struct HostSuites {
    explicit HostSuites(simhost::SimHost& host);
    ~HostSuites();
    HostSuites(const HostSuites&) = delete;
    HostSuites& operator=(const HostSuites&) = delete;
    simhost::SimHost& host;
    const ArtSuite& art;
    const DocumentViewSuite& view;
    const MatchingArtSuite& matching;
    const MdMemorySuite& memory;
    const GroupSuite& group;
    const RealMathSuite& math;
};

// count paths side by side, each targeted.
void AddTargetedPaths(simhost::Document& document, int64_t count);
// A group of members plain paths with one clipping group (a clipping path and hidden art) in
// the middle; the group is targeted. Returns the group.
simhost::Art& AddWideGroup(simhost::Document& document, int64_t members);
// levels nested groups, each with a plain path, around a clipping group; the outermost is
// targeted and returned.
simhost::Art& AddDeepChain(simhost::Document& document, int64_t levels);

} // namespace bench
