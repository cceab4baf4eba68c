// The validator's whole session against any module that speaks this protocol, and the documents
// it goes through. Every run of a check is judged by JudgeSession (session/session_judge.h) with
// the rules for any module.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simhost/session/session_runner.h"

namespace simhost {

// A document drawn from the seed: paths, a compound path, a text frame, a group holding a
// clipping group and a nested group, with a random part of it selected; and a view.
void BuildValidationDocument(SimHost& host, uint64_t seed);

struct ValidationDocument {
    std::string name; // "a plain group", ..., "drawn from seed 11"
    std::function<void(SimHost&)> build;
};

// The documents that every check working on a document goes through, in this order: a fixed
// set with one of each selection the module must handle (nothing selected, one path, a plain
// group, a clipping group, nested groups holding a clipping group, a text frame), so that
// what is covered never depends on the seed, then the one drawn from the seed.
std::vector<ValidationDocument> ValidationDocuments(uint64_t seed);

// Start-up; then, only when it succeeded: every notifier the module registered fired, an
// update of every item that asks for updates and every item chosen (on each of documents in
// turn, each replacing the host's document as when a user switches documents; on the host's
// own document when none is given), unload and reload (the code really leaves the process and
// comes back; not for a module linked into this process), updates again, the shut-down
// notifiers and shut-down.
std::vector<StepRecord> RunValidationSession(SimHost& host,
                                             const std::vector<ValidationDocument>& documents = {});

} // namespace simhost
