// Running the checks in child processes, and the child's side of it.
#include <cstdlib>
#include <optional>

#include "simhost/engine/simulated_host.h"
#include "simhost/isolation/child_run.h"
#include "simhost/isolation/child_side.h"
#include "simhost/text/printable_text.h"
#include "simhost/validator/check_catalogue.h"
#include "simhost/validator/check_runner.h"
#include "simhost/validator/reproduce_command.h"

namespace simhost {

namespace {

// The hidden check that only loads the module, run before any other.
constexpr const char* kLoadProbe = "load-module";

// What a check's child said on its channel: before each sweep run, the host call it fails;
// then what it found, and how the check ended; its last words when it ended early.
struct ChildLines {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::string skippedBecause;
    std::vector<std::string> notes;
    uint64_t fired = 0;
    uint64_t lastRun = 0; // the host call the last sweep run failed; 0: none
    uint64_t failingAt = 0;
    bool ended = false;
    bool endedFailing = false; // "fail": then, and only then, the child's status is not 0
};

uint64_t Number(const ChannelRecord& record) {
    return std::strtoull(Field(record, 0).c_str(), nullptr, 10);
}

void Take(const ChannelRecord& record, ChildLines& lines) {
    switch (record.kind) {
    case RecordKind::SweepRun:
        lines.lastRun = Number(record);
        return;
    case RecordKind::Problem:
        lines.problems.push_back(PrintableText(Field(record, 0)));
        return;
    case RecordKind::Warning:
        lines.warnings.push_back(PrintableText(Field(record, 0)));
        return;
    case RecordKind::Note:
        lines.notes.push_back(PrintableText(Field(record, 0)));
        return;
    case RecordKind::Skipped:
        lines.skippedBecause = PrintableText(Field(record, 0));
        return;
    case RecordKind::Fired:
        lines.fired += Number(record);
        return;
    case RecordKind::FailingAt:
        lines.failingAt = Number(record);
        return;
    case RecordKind::CheckEnd:
        lines.ended = true;
        lines.endedFailing = Field(record, 0) == kCheckFailed;
        return;
    default:
        return;
    }
}

constexpr size_t kOutputLinesShown = 12;

struct ChildRun {
    ChildEnd end;
    ChildLines lines;
    std::vector<std::string> output; // the end of what the module (or a sanitizer) printed
    // The end record alone does not finish a run: a child that crashes, or that a sanitizer
    // ends, after writing it has still gone wrong, and so has one whose status contradicts it.
    bool finished() const {
        return lines.ended && end.outcome.end == ChildOutcome::End::Exited &&
               lines.endedFailing == (end.outcome.exitCode != 0);
    }
};

constexpr const char* kStartupMessage = "SP Interface / Startup";

// What ended a run that did not finish.
std::string DescribeEnd(const ChildRun& run) {
    if (!run.lines.ended)
        return run.end.Describe();
    if (run.end.outcome.end == ChildOutcome::End::Exited && !run.end.lastWords)
        return "the process ended with status " + std::to_string(run.end.outcome.exitCode) +
               " after its check was over";
    return "after its check was over: " + run.end.Describe();
}

ChildRun RunChildCheck(const ValidationOptions& options, const std::string& check, uint64_t from) {
    ChildTask task;
    task.program = options.program;
    task.leading = options.childArguments;
    task.role = kCheckRole;
    task.work =
        CheckWorkArguments({check, {options.module, options.seed, from, options.replayFolder}});
    task.messageSeconds = options.messageSeconds;
    task.processSeconds = options.processSeconds;
    ChildRun run;
    ChildListener listener;
    listener.record = [&run](const ChannelRecord& record) { Take(record, run.lines); };
    listener.outputLine = [&run](const std::string& line) {
        if (line.empty())
            return;
        run.output.push_back(PrintableText(line));
        if (run.output.size() > kOutputLinesShown)
            run.output.erase(run.output.begin());
    };
    run.end = RunChild(task, listener);
    return run;
}

constexpr int kMaxSweepResumes = 5;

// The worst way any of its runs ended decides: a hang, then a crash, then what was found.
CheckStatus StatusOf(const CheckResult& result, bool hung, bool crashed) {
    if (hung)
        return CheckStatus::Hung;
    if (crashed)
        return CheckStatus::Crashed;
    if (!result.problems.empty())
        return CheckStatus::Failed;
    if (!result.skippedBecause.empty())
        return CheckStatus::Skipped;
    return result.warnings.empty() ? CheckStatus::Passed : CheckStatus::Warning;
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

} // namespace

CheckResult RunCheck(const ValidationOptions& options, const ValidatorCheck& check) {
    CheckResult result;
    result.name = check.name;
    result.description = check.description;
    bool hung = false;
    bool crashed = false;
    uint64_t from = options.from;
    for (int earlyEnds = 1;; ++earlyEnds) {
        const ChildRun run = RunChildCheck(options, check.name, from);
        const ChildOutcome& outcome = run.end.outcome;
        result.seconds += outcome.seconds;
        if (outcome.startAttempts > 1 && outcome.end != ChildOutcome::End::NotStarted)
            result.notes.push_back("the system failed to start the check's process at first; "
                                   "it started at attempt " +
                                   std::to_string(outcome.startAttempts));
        const ChildLines& lines = run.lines;
        result.problems.insert(result.problems.end(), lines.problems.begin(), lines.problems.end());
        result.warnings.insert(result.warnings.end(), lines.warnings.begin(), lines.warnings.end());
        result.notes.insert(result.notes.end(), lines.notes.begin(), lines.notes.end());
        result.faultsFired += lines.fired;
        if (result.firstFailingCall == 0)
            result.firstFailingCall = lines.failingAt;
        if (run.finished()) {
            result.skippedBecause = lines.skippedBecause;
            break;
        }
        if (run.end.hung()) {
            hung = true;
            result.hungInStartup =
                run.end.lastWords && !check.sweep && run.end.lastWords->message == kStartupMessage;
        } else
            crashed = true;
        // A sanitizer or a runtime check that ends the process with a status counts too.
        std::string problem = DescribeEnd(run);
        const bool resumable = check.sweep && !lines.ended && lines.lastRun != 0 &&
                               outcome.end != ChildOutcome::End::NotStarted;
        if (resumable) {
            problem.insert(0, "in the run that fails host call " + std::to_string(lines.lastRun) +
                                  ": ");
            // The child ended before it could count: every run it began before the last fired
            // its fault (a sweep stops at the first run that fires none), and the last fired
            // when its last words name a call failed on purpose.
            result.faultsFired += lines.lastRun - from;
            if (run.end.lastWords && run.end.lastWords->failedCall != 0)
                ++result.faultsFired;
            if (result.firstFailingCall == 0)
                result.firstFailingCall = lines.lastRun;
        }
        result.problems.push_back(problem);
        for (const std::string& violation : run.end.violationsSoFar)
            result.problems.push_back("  violation before that: " + PrintableText(violation));
        for (const std::string& line : run.output)
            result.problems.push_back("  output: " + line);
        if (!resumable)
            break;
        // A sweep goes on past the call that ended it, so that one crash hides nothing else;
        // a module that keeps crashing is not followed for ever.
        if (earlyEnds > kMaxSweepResumes) {
            result.problems.push_back("the sweep stopped resuming after " +
                                      std::to_string(earlyEnds) + " early ends: host calls from " +
                                      std::to_string(lines.lastRun + 1) + " on were not failed");
            break;
        }
        from = lines.lastRun + 1;
    }
    // A check with problems has failed, whatever else it said.
    if (!result.problems.empty())
        result.skippedBecause.clear();
    result.status = StatusOf(result, hung, crashed);
    if (IsFailing(result.status))
        result.reproduce = ReproduceCommand(options, result);
    return result;
}

size_t ValidationReport::count(CheckStatus status) const {
    size_t counted = 0;
    for (const CheckResult& check : checks)
        counted += check.status == status ? 1 : 0;
    return counted;
}

size_t ValidationReport::failures() const {
    size_t failed = 0;
    for (const CheckResult& check : checks)
        failed += IsFailing(check.status) ? 1 : 0;
    return failed;
}

size_t ValidationReport::skips() const {
    return count(CheckStatus::Skipped);
}

uint64_t ValidationReport::faultsFired() const {
    uint64_t fired = 0;
    for (const CheckResult& check : checks)
        fired += check.faultsFired;
    return fired;
}

std::string ProbeModuleLoad(const ValidationOptions& options) {
    const ChildRun run = RunChildCheck(options, kLoadProbe, 1);
    if (run.finished())
        return run.lines.problems.empty() ? std::string() : run.lines.problems.front();
    return DescribeEnd(run);
}

std::vector<std::string> CheckWorkArguments(const CheckWork& work) {
    return {work.check, work.options.module, std::to_string(work.options.seed),
            std::to_string(work.options.from), work.options.replayFolder};
}

std::optional<CheckWork> ReadCheckWork(const std::vector<std::string>& arguments) {
    if (arguments.size() != 5)
        return std::nullopt;
    CheckWork work{arguments[0],
                   {arguments[1], std::strtoull(arguments[2].c_str(), nullptr, 10),
                    std::strtoull(arguments[3].c_str(), nullptr, 10), arguments[4]}};
    return work;
}

int RunCheckInThisProcess(const CheckWork& work, const RecordWriter& write) {
    const CheckOptions& options = work.options;
    if (work.check == kLoadProbe) {
        SimHost host;
        const bool loaded = host.LoadModule(options.module);
        if (!loaded)
            write(RecordKind::Problem, {OneLine(host.module().error())});
        write(RecordKind::CheckEnd, {loaded ? kCheckPassed : kCheckFailed});
        return loaded ? 0 : 1;
    }
    const ValidatorCheck* check = FindValidatorCheck(work.check);
    if (check == nullptr) {
        write(RecordKind::Problem, {"no check named " + OneLine(work.check)});
        write(RecordKind::CheckEnd, {kCheckFailed});
        return 2;
    }
    // Each sweep run is announced before it starts, so that the parent learns which run an early
    // end came from and can resume after it.
    const CheckFindings findings = check->run(
        options, [&write](uint64_t n) { write(RecordKind::SweepRun, {std::to_string(n)}); });
    for (const std::string& problem : findings.problems)
        write(RecordKind::Problem, {OneLine(problem)});
    for (const std::string& warning : findings.warnings)
        write(RecordKind::Warning, {OneLine(warning)});
    for (const std::string& note : findings.notes)
        write(RecordKind::Note, {OneLine(note)});
    write(RecordKind::Fired, {std::to_string(findings.faultsFired)});
    if (findings.firstFailingCall != 0)
        write(RecordKind::FailingAt, {std::to_string(findings.firstFailingCall)});
    if (!findings.problems.empty()) {
        write(RecordKind::CheckEnd, {kCheckFailed});
        return 1;
    }
    if (!findings.skippedBecause.empty()) {
        write(RecordKind::Skipped, {OneLine(findings.skippedBecause)});
        write(RecordKind::CheckEnd, {kCheckSkipped});
        return 0;
    }
    write(RecordKind::CheckEnd, {kCheckPassed});
    return 0;
}

int ServeCheck(const ChildArguments& child, const RecordWriter& write) {
    std::string error;
    const std::optional<CheckWork> work = ReadCheckWork(child.work);
    if (child.role != kCheckRole || !work) {
        std::fprintf(stderr,
                     "simhost: not a check's arguments: %s CHECK MODULE SEED FROM REPLAY-FOLDER\n",
                     kCheckRole);
        return 2;
    }
    if (!BecomeChild(child, error)) {
        std::fprintf(stderr, "simhost: %s\n", error.c_str());
        return 2;
    }
    return RunCheckInThisProcess(*work, write);
}

} // namespace simhost
