// The replay file of a random sequence, which `simhost session --replay FILE` runs again:
//
//   {"format": "simhost-sequence", "version": 2,
//    "module": {"file": "/home/you/build/snugview.so", "sha256": "3f0a...e1"},
//    "document": {"seed": 11, "index": 0, "name": "nothing selected"},
//    "steps": ["startup", "notify", "choose 1", "unload", "reload", "shutdown"],
//    "faults": [{"operation": "ArtGetBounds", "call": 2, "persistent": true,
//                "outputs": "not-written"}]}
//
// The document is ValidationDocuments(seed)[index]; its name is written for the reader and
// checked on reading, so that a file from a build whose documents differ is refused, not run
// on another document. The module is the one the sequence failed on, by its full path and the
// SHA-256 of its bytes (platform/file_fingerprint.h), so that a replay runs that module and
// knows when the file at that path has been rebuilt since. Version 1 files, written before the
// module was recorded, are still read: their `module` is nothing.
#pragma once

#include <optional>
#include <string>

#include "simhost/sequences/sequence_plan.h"

namespace simhost {

// The module a sequence ran on.
struct RecordedModule {
    std::string file;   // a full path
    std::string sha256; // 64 lowercase hex digits

    bool operator==(const RecordedModule&) const = default;
};

// The module file as the replay file records it: its full path and its bytes' fingerprint, or
// nothing with problem set when it cannot be read.
std::optional<RecordedModule> RecordModule(const std::string& path, std::string& problem);

// The plan as the file's text.
std::string SequenceFileText(const SequencePlan& plan, const RecordedModule& module);

// Writes the file; "" when written, otherwise why not.
std::string WriteSequenceFile(const std::string& path, const SequencePlan& plan,
                              const RecordedModule& module);

struct SequenceFileRead {
    std::optional<SequencePlan> plan;     // set exactly when error is empty
    std::optional<RecordedModule> module; // nothing for a version 1 file
    std::string error;                    // "FILE: at /steps/2: expected ..., found ..."
};

// Reads and checks the file: its form, the document, and the steps against the order rules.
SequenceFileRead ReadSequenceFile(const std::string& path);

} // namespace simhost
