// The session the validator runs against any module that speaks this protocol, and the rules
// every run must keep, whatever was failed on purpose: no protocol violation (a call through a
// suite not held, an uncatalogued entry, an unknown handle, ...), nothing left with the module
// at the end but what a failed call made the host keep, and an empty instance slot after a
// failed start-up or a shut-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simhost/engine/faults.h"
#include "simhost/engine/simulated_host.h"

namespace simhost {

// A document drawn from the seed: paths, a compound path, a text frame, a group holding a
// clipping group and a nested group, with a random part of it selected; and a view.
void BuildValidationDocument(SimHost& host, uint64_t seed);

// The items the module added, in the order it added them.
std::vector<MenuItem*> ModuleMenuItems(SimHost& host);

struct ValidationStep {
    std::string what; // "Startup", "Go 'Snugview'", ...
    Result result;
    bool slotEmptyAfter;
};

struct ValidationSessionOptions {
    bool unloadAndReload = true;
};

// Start-up; then, only when it succeeded: every notifier the module registered fired, an
// update of every item that asks for updates, every item chosen, unload and reload (the code
// really leaves the process and comes back), updates again and shut-down.
std::vector<ValidationStep> RunValidationSession(SimHost& host,
                                                 const ValidationSessionOptions& options = {});

// Every way the run broke the rules, in words; empty when it kept them. outputs is the mode of
// the planned failure, if one fired.
std::vector<std::string> CheckValidationSession(const SimHost& host,
                                                const std::vector<ValidationStep>& steps,
                                                Outputs outputs = Outputs::NotWritten);

} // namespace simhost
