// What the host can see of a module's failure alerts, and the two places where it can see them.
//
// An alert that runs while the module holds its suites makes no host call; one that runs while it
// holds none borrows the "AI User Suite" for itself. So the host makes the module fail where it
// holds nothing: a start-up whose first host call fails (no instance is left, the alert runs
// alone), and a reload after unload whose first host call fails (the instance is kept, with its
// report state).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "simhost/protocol_checks/check.h"
#include "simhost/session/session_runner.h"

namespace simhost {

// The host calls, from fromCall on, by which the module borrowed the "AI User Suite" for an
// alert: a successful acquisition of it while the module held no suite, after a host call of the
// same stretch had failed (so that the suites a start-up or reload acquires never count).
std::vector<uint64_t> AlertCallsSince(SimHost& host, uint64_t fromCall);

// "\"AI User Suite\" borrowed at host call #12, #15"
std::string DescribeAlerts(const std::vector<uint64_t>& alerts);

struct FailedMessage {
    bool fired = false; // the planned failure happened
    std::vector<uint64_t> alerts;
};

// A fresh start-up, on a fresh host, whose first host call answers code; shut down if it
// started all the same. Null: the module could not be loaded (the problem is in findings).
std::optional<FailedMessage> StartWithFirstCallFailing(const CheckOptions& options, Result code,
                                                       CheckFindings& findings);

// One reload after unload whose first host call answers code; at that second of the host's
// calendar time, when given.
struct FailingReload {
    Result code;
    std::optional<int64_t> second;
};

struct FailedReloads {
    Result startup = 0; // what start-up answered; nothing else ran unless it is 0
    std::vector<FailedMessage> reloads;
    std::vector<StepRecord> steps;
};

// Start-up, unload, each reload failing in turn, a reload that may succeed, shut-down.
FailedReloads RunFailingReloads(SimHost& host, const std::vector<FailingReload>& reloads);

} // namespace simhost
