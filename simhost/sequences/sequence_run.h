// Running one random sequence (sequence_plan.h) on a fresh host and judging it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "simhost/sequences/sequence_plan.h"
#include "simhost/session/session_judge.h"
#include "simhost/session/session_runner.h"

namespace simhost {

// Plans the faults on the host: a persistent one fails every call of its operation from its
// first on.
void PlanSequenceFaults(SimHost& host, const std::vector<SequenceFault>& faults);

// A step the module gave no means to send: `choose N` past the last item the session can choose.
struct UnsentStep {
    size_t index = 0; // in the plan's steps
    std::string why;  // "step 4 (choose 9): the session added 2 items that can be chosen"
};

struct SequenceRun {
    std::vector<StepRecord> records;
    std::vector<UnsentStep> unsent;
};

// What a step that cannot be sent does to the run. A replay stops there: its file asks for
// something this module cannot do, so the rest would not be the sequence it describes. A drawn
// sequence goes on: a fault may leave a session with fewer items than the draw counted on, and
// the step sends nothing then, which changes no later step.
enum class OnUnsentStep { Stop, Skip };

// Builds the plan's document on a host that holds the module, plans its faults and sends its
// steps in the order given (a failed start-up ends the run: the host gives up on the module).
// The steps must keep the order rules (OrderProblem is empty).
SequenceRun RunSequence(SimHost& host, const SequencePlan& plan, OnUnsentStep onUnsent);

// The name of the plan's document, or "" when the seed's documents have no such one.
std::string SequenceDocumentName(const SequencePlan& plan);

// The judge's rules for a run of the plan: those for any module, with the plan's faults.
JudgeOptions SequenceJudgeOptions(const SequencePlan& plan);

// What the judge finds in a finished run of the plan (JudgeSession, the rules for any module).
std::vector<std::string> JudgeSequenceRun(const SimHost& host, const std::vector<StepRecord>& steps,
                                          const SequencePlan& plan);

struct SequenceVerdict {
    std::string loadError;             // not empty: the module could not be loaded, nothing ran
    std::vector<std::string> problems; // the judge's, empty when the run kept the rules
    uint64_t messages = 0;
    uint64_t faultsFired = 0;
    std::map<std::string, uint64_t> callsPerOperation;
    std::vector<UnsentStep> unsent; // steps that sent nothing
};

// Loads the module into a fresh host, runs the plan there and judges it with JudgeSession.
SequenceVerdict JudgeSequence(const std::string& module, const SequencePlan& plan);

} // namespace simhost
