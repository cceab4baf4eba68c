// The one judge of a finished session: the validator, the sweeps and the protocol tests' fixture
// all ask it what a run did wrong, and differ only in what they know of the module and of what
// was failed on purpose.
//
// The rules, whatever was failed on purpose:
//  - no exception leaves PluginMain;
//  - no protocol violation (a call through a suite not held, an uncatalogued entry, an unknown
//    handle, ...);
//  - the instance slot is empty after a shut-down, and after a failed start-up at every later
//    message until the next start-up; a module that did not start answers 0 to whatever it is
//    sent;
//  - nothing is left with the host at the end but what a failed call made it keep (JudgeBalance,
//    by the rule the caller chooses);
//  - no message answers a failure that no failed host call explains; one failed allocation
//    explains one such message;
//  - when the caller knows the module's answers, each message answers one of them;
//  - when the caller asks (`run`, `session`: a host gives up on a module that does not start),
//    start-up answers 0.
//
// `run`, `session`, `validate` and the in-process tests all print and count what it finds;
// nothing else judges a session.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "simhost/engine/balance_rules.h"
#include "simhost/engine/faults.h"
#include "simhost/session/session_runner.h"

namespace simhost {

// What was failed on purpose during the run.
struct PlannedFailure {
    enum class Kind { None, HostCall, Allocation };
    Kind kind = Kind::None;
    Result hostCode = 0; // the code a failed host call answers
    Outputs outputs = Outputs::NotWritten;
};

struct JudgeOptions {
    // AnyModule for a module the host knows nothing of; KnownModule for one known to give back
    // what it took in the host's order.
    BalanceRule balance = BalanceRule::AnyModule;
    PlannedFailure failure = {};
    // The answers a known module may give, given what was failed on purpose (unset: only the rules
    // for any module apply). NOLINTNEXTLINE(readability-redundant-member-init)
    std::function<std::vector<Result>(const StepRecord&, const PlannedFailure&)> answers = {};
    // A failed start-up is itself a problem: the host gives up on the module.
    bool startupMustSucceed = false;
};

// The rule a finding is about, so that a printout can show each kind under its own heading.
enum class SessionRule {
    Exception,           // an exception left PluginMain
    Answer,              // an answer the module may not give
    Startup,             // start-up failed where it must not
    InstanceSlot,        // the slot holds an object where it must be empty
    Violation,           // a protocol violation, as the host worded it
    Balance,             // something left with the host at the end, as JudgeBalance words it
    FailureWithoutCause, // a failure no failed host call explains
};

struct SessionFinding {
    SessionRule rule;
    std::string text;
};

struct SessionVerdict {
    std::vector<SessionFinding> findings; // in the order JudgeSession lists them
    bool clean() const { return findings.empty(); }
    // The texts of one rule's findings.
    std::vector<std::string> Of(SessionRule rule) const;
    // Every finding in words: a violation as "violation: ...", a balance problem as "at the
    // end: ...", the others as they are.
    std::vector<std::string> Problems() const;
};

// Every way the run broke the rules; clean when it kept them. steps are the messages of the run
// (RunSession); the host's records give the rest.
SessionVerdict JudgeSessionByRule(const SimHost& host, const std::vector<StepRecord>& steps,
                                  const JudgeOptions& options = {});

// The same findings, in words (SessionVerdict::Problems).
std::vector<std::string> JudgeSession(const SimHost& host, const std::vector<StepRecord>& steps,
                                      const JudgeOptions& options = {});

} // namespace simhost
