// What the validator's checks share: loading the module and gathering problems.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/protocol_checks/check.h"
#include "simhost/protocol_checks/validation_session.h"
#include "simhost/session/session_judge.h"

namespace simhost {

// Loads the module into host, made strict first (SimHost::SetStrict): every check runs on the
// strict host. A module that cannot be loaded is the check's one problem.
bool LoadForCheck(SimHost& host, const CheckOptions& options, CheckFindings& findings);

void AddProblems(CheckFindings& findings, const std::vector<std::string>& problems,
                 const std::string& prefix = "");

// Runs perDocument once for each of the validation documents (validation_session.h), each on a
// fresh host with the module loaded and the document built; what it finds is named after the
// document. Stops at a module that cannot be loaded.
void ForEachDocument(
    const CheckOptions& options, CheckFindings& findings,
    const std::function<void(SimHost& host, CheckFindings& findings)>& perDocument);

// Sends near misses of every message the host sends (near_miss_messages.cpp): the caller or
// the selector in another letter case, with a character added, with its last one cut. Each
// must be answered 0 (or '!MSG') with no host call; each that is not is a problem naming it.
void SendNearMisses(SimHost& host, CheckFindings& findings);

// A sweep reports at most this many of its runs with problems, each in one line that gives the
// first few of the run's problems (SummariseRun), and counts the rest.
inline constexpr size_t kProblemRunsShown = 12;
std::string SummariseRun(const std::vector<std::string>& problems);

// Why a sweep that fired no fault is skipped: it judged nothing.
std::string NoFaultFiredReason(uint64_t from);

// The suites the module holds right now, by name.
std::vector<std::string> SuitesHeld(const SimHost& host);

} // namespace simhost
