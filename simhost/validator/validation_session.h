// The validator's whole session against any module that speaks this protocol, and the rules
// every run of a check must keep, whatever was failed on purpose: no exception out of
// PluginMain, no protocol violation (a call through a suite not held, an uncatalogued entry, an
// unknown handle, ...), nothing left with the host at the end but what a failed call made it
// keep (JudgeBalance, for any module), and an empty instance slot after a failed start-up or a
// shut-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simhost/session/session_runner.h"

namespace simhost {

// A document drawn from the seed: paths, a compound path, a text frame, a group holding a
// clipping group and a nested group, with a random part of it selected; and a view.
void BuildValidationDocument(SimHost& host, uint64_t seed);

// Start-up; then, only when it succeeded: every notifier the module registered fired, an
// update of every item that asks for updates, every item chosen, unload and reload (the code
// really leaves the process and comes back; not for a module linked into this process),
// updates again, the shut-down notifiers and shut-down.
std::vector<StepRecord> RunValidationSession(SimHost& host);

// Every way the run broke the rules, in words; empty when it kept them.
std::vector<std::string> CheckValidationSession(const SimHost& host,
                                                const std::vector<StepRecord>& steps);

} // namespace simhost
