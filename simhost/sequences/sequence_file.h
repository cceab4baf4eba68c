// The replay file of a random sequence, which `simhost session --replay FILE` runs again:
//
//   {"format": "simhost-sequence", "version": 1,
//    "document": {"seed": 11, "index": 0, "name": "nothing selected"},
//    "steps": ["startup", "notify", "choose 1", "unload", "reload", "shutdown"],
//    "faults": [{"operation": "ArtGetBounds", "call": 2, "persistent": true,
//                "outputs": "not-written"}]}
//
// The document is ValidationDocuments(seed)[index]; its name is written for the reader and
// checked on reading, so that a file from a build whose documents differ is refused, not run
// on another document.
#pragma once

#include <optional>
#include <string>

#include "simhost/sequences/sequence_plan.h"

namespace simhost {

// The plan as the file's text.
std::string SequenceFileText(const SequencePlan& plan);

// Writes the file; "" when written, otherwise why not.
std::string WriteSequenceFile(const std::string& path, const SequencePlan& plan);

struct SequenceFileRead {
    std::optional<SequencePlan> plan; // set exactly when error is empty
    std::string error;                // "FILE: at /steps/2: expected ..., found ..."
};

// Reads and checks the file: its form, the document, and the steps against the order rules.
SequenceFileRead ReadSequenceFile(const std::string& path);

} // namespace simhost
