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

// Every call of a persistent fault from its first on fails, up to this many: far more calls of
// one operation than any sequence of the validator's documents makes.
inline constexpr uint64_t kPersistentFaultCalls = 4096;

// Plans the faults on the host.
void PlanSequenceFaults(SimHost& host, const std::vector<SequenceFault>& faults);

// Builds the plan's document on a host that holds the module, plans its faults and sends its
// steps in the order given (a failed start-up ends the run: the host gives up on the module).
// The steps must keep the order rules (OrderProblem is empty).
std::vector<StepRecord> RunSequence(SimHost& host, const SequencePlan& plan);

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
};

// Loads the module into a fresh host, runs the plan there and judges it with JudgeSession.
SequenceVerdict JudgeSequence(const std::string& module, const SequencePlan& plan);

} // namespace simhost
