// A whole session as the host runs it, step by step (on the simulated host's session runner),
// and the checks that every run of a sweep must pass, whatever was failed on purpose: no
// exception out of PluginMain, each step's result among the few it may give, the module's slot
// empty after a failed start-up, no protocol violation and the balance at shut-down in its
// strict form (JudgeBalance with BalanceRule::KnownModule). Shared by the sweeps over host calls
// and over the module's allocations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simhost/session/session_runner.h"

namespace robustness {

enum class Step {
    Startup,
    ApplicationStarted,
    MenuUpdate,
    Fit,
    About,
    Unload,
    Reload,
    Shutdown,
};
const char* StepName(Step step);

struct StepOutcome {
    Step step;
    Result result = 0;
    bool threw = false;     // an exception left PluginMain
    bool slotEmpty = false; // the host's instance slot after the step
};

// What was failed on purpose during the run, which decides the results a step may give.
struct PlannedFailure {
    enum class Kind { None, HostCall, Allocation };
    Kind kind = Kind::None;
    Result hostCode = 0; // the code a failed host call answers
    simhost::Outputs outputs = simhost::Outputs::NotWritten;
};

// A selection that reaches every call site of the fit: a path, and a group that is walked and
// holds a clipping group and a group measured whole.
void PrepareDocument(simhost::SimHost& host);

// Start-up, the application-started notification, a menu update, the fit, the about box,
// unload, reload and shut-down, in this order. beforeStep, when given, is told of each step
// just before its message is sent.
std::vector<StepOutcome> RunWholeSession(simhost::SimHost& host,
                                         const std::function<void(Step)>& beforeStep = {});

// Every way the run broke the rules, in words; empty when it kept them.
std::vector<std::string> CheckSession(simhost::SimHost& host, const std::vector<StepOutcome>& steps,
                                      const PlannedFailure& failure);

} // namespace robustness
