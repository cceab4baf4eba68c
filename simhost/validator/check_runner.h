// The validator's runner: runs each named check (check.h) in a child process of its own
// with a time limit and gathers what each found into a report (reports.h writes it out). The child
// is this same program started again through the one child contract (isolation/child_run.h), in
// the role kCheckRole with the check's work arguments (CheckWorkArguments), so a crash or a hang
// ends only that check. The child reports over its channel (channel_record.h), never over the
// standard output it shares with the module.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/isolation/channel_record.h"
#include "simhost/isolation/child_arguments.h"
#include "simhost/protocol_checks/check.h"
#include "simhost/validator/check_status.h"

namespace simhost {

struct CheckResult {
    std::string name;
    std::string description;
    // Crashed and hung come from how the check's process ended, failed from what it found.
    CheckStatus status = CheckStatus::Failed;
    // Skipped: the check did not apply to the module, or exercised nothing, for this reason. A
    // skipped check has not passed, and it has not failed either.
    std::string skippedBecause;
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::vector<std::string> notes;
    uint64_t faultsFired = 0;
    uint64_t firstFailingCall = 0; // a sweep: the host call a rerun should start at (0: none)
    bool hungInStartup = false;    // the module did not answer start-up in time
    // The one command that runs this check again as it ran here; "" unless it went wrong.
    std::string reproduce;
    double seconds = 0;
};

struct ValidationReport {
    std::string module;
    uint64_t seed = 0;
    std::vector<CheckResult> checks;
    double seconds = 0;

    size_t count(CheckStatus status) const;
    size_t failures() const; // failed, crashed or hung
    size_t skips() const;
    uint64_t faultsFired() const;
};

// The longest one message may take in a check before the check is ended as hung (every message
// of the validator's documents takes milliseconds), and the longest a check's child process
// may run in all, should it end neither by itself nor through its own watchdog.
inline constexpr double kDefaultMessageSeconds = 5;
inline constexpr double kCheckProcessSeconds = 900;

struct ValidationOptions {
    std::string program; // this program's own file, started again for each check
    // Arguments the program gets before the child's own (child_arguments.h): none for simhost,
    // the way a test child misbehaves for one of those.
    std::vector<std::string> childArguments;
    std::string module;
    uint64_t seed = 1;
    std::vector<const ValidatorCheck*> checks;
    double messageSeconds = kDefaultMessageSeconds;
    double processSeconds = kCheckProcessSeconds;
    uint64_t from = 1; // the host call sweeps start at
    // Where sequence/random writes a failing sequence's replay file: a full path, or "" (not
    // given) for the system's temporary folder.
    std::string replayFolder;
    unsigned jobs = 1; // checks run at once, each in its own process
    // Told of each check in the checks' order, whatever order they end in.
    std::function<void(const CheckResult&)> onResult;
};

// Runs one check in child processes of its own (a sweep resumes past an early end).
CheckResult RunCheck(const ValidationOptions& options, const ValidatorCheck& check);

// Loads the module in a child process, as every check does: "" when it loads, otherwise why it
// does not ("cannot load ...: No such file or directory", "... has no PluginMain", a crash).
std::string ProbeModuleLoad(const ValidationOptions& options);

// ----- the check's child
inline constexpr const char* kCheckRole = "run-check";
// How a check ended, in its CheckEnd record.
inline constexpr const char* kCheckPassed = "pass";
inline constexpr const char* kCheckFailed = "fail";
inline constexpr const char* kCheckSkipped = "skip";

// The child's work arguments: CHECK MODULE SEED FROM REPLAY-FOLDER (maybe ""), written and read
// here alone.
struct CheckWork {
    std::string check;
    CheckOptions options;
};
std::vector<std::string> CheckWorkArguments(const CheckWork& work);
std::optional<CheckWork> ReadCheckWork(const std::vector<std::string>& arguments);

// Where the child's records go: WriteRecord (channel_record.h), or a test child's stand-in.
using RecordWriter = std::function<void(RecordKind, std::initializer_list<std::string_view>)>;

// Runs the check here and hands its findings, record by record, to write. Returns the child's
// exit status (0 passed or skipped, 1 failed, 2 no such check).
int RunCheckInThisProcess(const CheckWork& work, const RecordWriter& write);

// The whole of a check's child: sets the process up as a child (child_side.h), then runs the
// check its work arguments name. Returns the exit status (2 for arguments that are no check's).
int ServeCheck(const ChildArguments& child, const RecordWriter& write);

} // namespace simhost
