// A whole session as the host runs it, step by step (on the simulated host's session runner),
// and what this module may answer to each step, given what was failed on purpose: the rules
// that every run of a sweep is judged by (JudgeSession, with the balance in its strict form for
// a known module). Shared by the sweeps over host calls and over the module's allocations.
#pragma once

#include <functional>
#include <vector>

#include "simhost/session/session_judge.h"
#include "simhost/session/session_runner.h"

namespace robustness {

// The steps of the whole session, in order; each sends one message.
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
Step StepOf(const simhost::StepRecord& record);

// Start-up, the application-started notification, a menu update, the fit, the about box,
// unload, reload and shut-down, in this order, each message sent whatever start-up answered.
// beforeStep, when given, is told of each step just before its message is sent.
std::vector<simhost::StepRecord> RunWholeSession(simhost::SimHost& host,
                                                 const std::function<void(Step)>& beforeStep = {});

// The rules a finished run of this module is judged by: the balance for a known module, and the
// answers each step may give. host is the host the run has finished on (what failed during
// start-up decides start-up's answer).
simhost::JudgeOptions ModuleRules(simhost::SimHost& host, const simhost::PlannedFailure& failure);

} // namespace robustness
