// Running the checks in child processes, and the child's side of it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "simhost/engine/simulated_host.h"
#include "simhost/isolation/child_channel.h"
#include "simhost/isolation/child_process.h"
#include "simhost/isolation/last_words.h"
#include "simhost/text/printable_text.h"
#include "simhost/validator/check_catalogue.h"
#include "simhost/validator/check_runner.h"
#include "simhost/validator/reproduce_command.h"

namespace simhost {

namespace {

// The hidden check that only loads the module, run before any other.
constexpr const char* kLoadProbe = "load-module";

// The lines a child writes on its channel: "at N" before each sweep run (the host call it
// fails), then "problem: ...", "warning: ...", "note: ...", "skipped: REASON", "fired N",
// "failing-at N" (the sweep run that first found a problem), and "end pass",
// "end fail" or "end skip" once the check is over; "last-words ..." and "violation-so-far ..."
// when it ends early.
struct ChildLines {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::string skippedBecause;
    std::vector<std::string> notes;
    uint64_t fired = 0;
    uint64_t lastRun = 0; // the host call the last sweep run failed; 0: none
    uint64_t failingAt = 0;
    bool ended = false;
    bool endedFailing = false; // "end fail": then, and only then, the child's status is not 0
    std::optional<LastWords> lastWords;
    std::vector<std::string> violationsSoFar;
};

ChildLines ReadChildLines(const std::vector<std::string>& channel) {
    ChildLines lines;
    for (const std::string& line : channel) {
        if (line.starts_with("at "))
            lines.lastRun = std::strtoull(line.c_str() + 3, nullptr, 10);
        else if (line.starts_with("problem: "))
            lines.problems.push_back(PrintableText(line.substr(9)));
        else if (line.starts_with("warning: "))
            lines.warnings.push_back(PrintableText(line.substr(9)));
        else if (line.starts_with("failing-at "))
            lines.failingAt = std::strtoull(line.c_str() + 11, nullptr, 10);
        else if (line.starts_with("note: "))
            lines.notes.push_back(PrintableText(line.substr(6)));
        else if (line.starts_with("skipped: "))
            lines.skippedBecause = PrintableText(line.substr(9));
        else if (line.starts_with("fired "))
            lines.fired += std::strtoull(line.c_str() + 6, nullptr, 10);
        else if (line == "end pass" || line == "end fail" || line == "end skip") {
            lines.ended = true;
            lines.endedFailing = line == "end fail";
        } else if (auto violation = ParseViolationSoFar(line))
            lines.violationsSoFar.push_back(PrintableText(*violation));
        else if (auto words = ParseLastWords(line))
            lines.lastWords = words;
    }
    return lines;
}

constexpr size_t kOutputLinesShown = 12;

// The end of what the module (or a sanitizer) printed, made printable.
std::vector<std::string> OutputTail(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(PrintableText(line));
    }
    if (lines.size() > kOutputLinesShown)
        lines.erase(lines.begin(), lines.end() - kOutputLinesShown);
    return lines;
}

struct ChildRun {
    ChildOutcome outcome;
    ChildLines lines;
    std::vector<std::string> output;
    // The end line alone does not finish a run: a child that crashes, or that a sanitizer
    // ends, after writing it has still gone wrong, and so has one whose status contradicts it.
    bool finished() const {
        return lines.ended && outcome.end == ChildOutcome::End::Exited &&
               lines.endedFailing == (outcome.exitCode != 0);
    }
};

// A run that did not finish ran past a time limit: the child's own watchdog, or the parent's.
bool Hung(const ChildRun& run) {
    return run.outcome.end == ChildOutcome::End::TimedOut ||
           (run.lines.lastWords && run.lines.lastWords->how.starts_with("hung "));
}

constexpr const char* kStartupMessage = "SP Interface / Startup";

// What ended a run that did not finish.
std::string DescribeEnd(const ChildRun& run) {
    if (!run.lines.ended)
        return DescribeEarlyEnd(run.outcome, run.lines.lastWords);
    if (run.outcome.end == ChildOutcome::End::Exited && !run.lines.lastWords)
        return "the process ended with status " + std::to_string(run.outcome.exitCode) +
               " after its check was over";
    return "after its check was over: " + DescribeEarlyEnd(run.outcome, run.lines.lastWords);
}

std::string Text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

ChildRun RunChild(const ValidationOptions& options, const std::string& check, uint64_t from,
                  const std::string& tag) {
    const std::filesystem::path stem =
        std::filesystem::temp_directory_path() /
        ("simhost-validate-" + std::to_string(CurrentProcessId()) + "-" + tag);
    const std::string channel = stem.string() + ".channel";
    const std::string output = stem.string() + ".out";
    std::vector<std::string> arguments = options.childArguments;
    arguments.insert(arguments.end(),
                     {check, options.module, std::to_string(options.seed), std::to_string(from),
                      channel, Text(options.messageSeconds)});
    ChildRun run;
    run.outcome = RunChildProcess(options.program, arguments, output, options.processSeconds);
    run.lines = ReadChildLines(ReadChannelLines(channel));
    run.output = OutputTail(output);
    std::error_code ignored;
    std::filesystem::remove(channel, ignored);
    std::filesystem::remove(output, ignored);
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

CheckResult RunCheck(const ValidationOptions& options, const ValidatorCheck& check, size_t index) {
    CheckResult result;
    result.name = check.name;
    result.description = check.description;
    bool hung = false;
    bool crashed = false;
    uint64_t from = options.from;
    for (int earlyEnds = 1;; ++earlyEnds) {
        const ChildRun run = RunChild(options, check.name, from,
                                      std::to_string(index) + "-" + std::to_string(earlyEnds));
        result.seconds += run.outcome.seconds;
        if (run.outcome.startAttempts > 1 && run.outcome.end != ChildOutcome::End::NotStarted)
            result.notes.push_back("the system failed to start the check's process at first; "
                                   "it started at attempt " +
                                   std::to_string(run.outcome.startAttempts));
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
        if (Hung(run)) {
            hung = true;
            result.hungInStartup = run.lines.lastWords && !check.sweep &&
                                   run.lines.lastWords->message == kStartupMessage;
        } else
            crashed = true;
        // A sanitizer or a runtime check that ends the process with a status counts too.
        std::string problem = DescribeEnd(run);
        const bool resumable = check.sweep && !lines.ended && lines.lastRun != 0 &&
                               run.outcome.end != ChildOutcome::End::NotStarted;
        if (resumable) {
            problem.insert(0, "in the run that fails host call " + std::to_string(lines.lastRun) +
                                  ": ");
            if (result.firstFailingCall == 0)
                result.firstFailingCall = lines.lastRun;
        }
        result.problems.push_back(problem);
        for (const std::string& violation : lines.violationsSoFar)
            result.problems.push_back("  violation before that: " + violation);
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
    const ChildRun run = RunChild(options, kLoadProbe, 1, "load");
    if (run.finished())
        return run.lines.problems.empty() ? std::string() : run.lines.problems.front();
    return DescribeEnd(run);
}

int RunCheckInThisProcess(const std::string& name, const CheckOptions& options,
                          const std::function<void(std::string_view)>& writeLine) {
    if (name == kLoadProbe) {
        SimHost host;
        const bool loaded = host.LoadModule(options.module);
        if (!loaded)
            writeLine("problem: " + OneLine(host.module().error()));
        writeLine(loaded ? "end pass" : "end fail");
        return loaded ? 0 : 1;
    }
    const ValidatorCheck* check = FindValidatorCheck(name);
    if (check == nullptr) {
        writeLine("problem: no check named " + OneLine(name));
        writeLine("end fail");
        return 2;
    }
    // Each sweep run is announced before it starts, so that the parent learns which run an early
    // end came from and can resume after it.
    const CheckFindings findings =
        check->run(options, [&writeLine](uint64_t n) { writeLine("at " + std::to_string(n)); });
    for (const std::string& problem : findings.problems)
        writeLine("problem: " + OneLine(problem));
    for (const std::string& warning : findings.warnings)
        writeLine("warning: " + OneLine(warning));
    for (const std::string& note : findings.notes)
        writeLine("note: " + OneLine(note));
    writeLine("fired " + std::to_string(findings.faultsFired));
    if (findings.firstFailingCall != 0)
        writeLine("failing-at " + std::to_string(findings.firstFailingCall));
    if (!findings.problems.empty()) {
        writeLine("end fail");
        return 1;
    }
    if (!findings.skippedBecause.empty()) {
        writeLine("skipped: " + OneLine(findings.skippedBecause));
        writeLine("end skip");
        return 0;
    }
    writeLine("end pass");
    return 0;
}

} // namespace simhost
