// A random sequence of messages as the host could send them, with host calls failed along the
// way: what the `sequence/random` check draws from its seed, runs, shrinks when it fails and
// writes out for `simhost session --replay`.
//
// The host's order rules: nothing before start-up; while the module runs, anything but start-up
// and reload; after unload, only reload (the code is gone); after shut-down, only a new
// start-up. Normalise keeps a sequence to these rules whatever was dropped from it.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "simhost/engine/faults.h"

namespace simhost {

struct SequenceStep {
    enum class Kind {
        Startup,
        Notify,     // every notifier the module registered but the shut-down ones
        Update,     // an update of each of the module's items that asks for one
        Choose,     // the module's item number `item` that opens no submenu, chosen
        About,      // "SP Interface"/"About"
        Unload,     // "SP Access"/"Unload", then the code leaves the process
        Reload,     // the code comes back, then "SP Access"/"Reload"
        QuitNotify, // the application's shut-down notifiers
        Shutdown,
    };
    Kind kind = Kind::Startup;
    size_t item = 0; // Choose: from 1

    bool operator==(const SequenceStep&) const = default;
};

// A host call failed on purpose: the `call`-th call of the operation (from 1, counted over the
// whole sequence), and with `persistent` every later call of it too.
struct SequenceFault {
    std::string operation;
    uint64_t call = 1;
    bool persistent = false;
    Outputs outputs = Outputs::NotWritten;

    bool operator==(const SequenceFault&) const = default;
};

struct SequencePlan {
    // The document the host holds: ValidationDocuments(documentSeed)[document].
    uint64_t documentSeed = 1;
    size_t document = 0;
    std::vector<SequenceStep> steps;
    std::vector<SequenceFault> faults;
};

// "startup", "choose 2", "quit-notify", ...: the form the replay file and reports use.
std::string StepText(const SequenceStep& step);
std::optional<SequenceStep> ReadStepText(const std::string& text);
// "ArtGetBounds call 3 on, outputs not written"
std::string FaultText(const SequenceFault& fault);
// The steps as one line: "startup, choose 1, shutdown".
std::string StepsText(const std::vector<SequenceStep>& steps);

// The steps with every one the order rules forbid at its place dropped, and the session closed
// at the end (reload after an unload, then shut-down) when it was left open.
std::vector<SequenceStep> Normalise(const std::vector<SequenceStep>& steps);

// The first step the order rules forbid, or the end left open: "step 3 (reload): ..." ; "" when
// the steps keep the rules and end with the module shut down.
std::string OrderProblem(const std::vector<SequenceStep>& steps);

// A valid sequence of about `length` messages: start-up, then the module's messages at random,
// unload and reload, shut-down and start-up again, closed by the shut-down notifiers and
// shut-down. `items` is how many items the module can have chosen.
std::vector<SequenceStep> DrawSteps(std::mt19937_64& random, size_t length, size_t items);

} // namespace simhost
