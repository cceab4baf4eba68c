// sequence/random: random sequences of messages drawn from the seed, with host calls failed at
// random, once or from some call on; a sequence that breaks a rule is shrunk to a minimal one and
// written as a file that `simhost session --replay` runs again.
//
// Every run is a fresh host in this process. A run that crashes or hangs ends the process, so
// only failures the judge names are shrunk; before each run the sequence about to run (while
// shrinking: the smallest one found failing so far) is written out and the way to replay it
// printed, which the report of an early end shows among the process's output. The file records
// the module, so its replay command needs no --module and runs that module, or refuses when it
// has been rebuilt since.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>

#include "simhost/isolation/child_process.h"
#include "simhost/protocol_checks/check_support.h"
#include "simhost/sequences/sequence_check.h"
#include "simhost/sequences/sequence_file.h"
#include "simhost/sequences/sequence_run.h"
#include "simhost/sequences/sequence_shrink.h"
#include "simhost/text/number_text.h"
#include "simhost/text/shell_text.h"

namespace simhost {

namespace {

constexpr size_t kSequences = 20;
constexpr size_t kShortest = 6;
constexpr size_t kLongest = 30;
constexpr size_t kMostFaults = 2;
constexpr size_t kShrinkTrials = 3000;
constexpr size_t kProblemsShown = 5;

// Quoted for this platform's shell: a Windows path holds backslashes, which a POSIX-style quote
// would leave wrapped in quotes that cmd.exe keeps as part of the name.
std::string ReplayCommand(const std::string& file) {
    return "simhost session --replay " + ShellQuoted(file);
}

std::filesystem::path ReplayFolder(const CheckOptions& options) {
    if (!options.replayFolder.empty())
        return options.replayFolder;
    std::error_code error;
    return std::filesystem::temp_directory_path(error);
}

// The plan without the steps that sent nothing: its replay then runs every step it names, as
// the same messages.
SequencePlan WithoutUnsent(SequencePlan plan, const std::vector<UnsentStep>& unsent) {
    std::vector<SequenceStep> sent;
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const bool unsentHere = std::any_of(
            unsent.begin(), unsent.end(), [i](const UnsentStep& step) { return step.index == i; });
        if (!unsentHere)
            sent.push_back(plan.steps[i]);
    }
    plan.steps = std::move(sent);
    return plan;
}

// How many items the module can have chosen, from a start-up of its own.
size_t ChoosableItemCount(SimHost& host) {
    if (host.Startup() != 0)
        return 0;
    size_t items = 0;
    for (const MenuItem* item : ModuleMenuItems(host))
        items += item->submenu == nullptr ? 1 : 0;
    host.Shutdown();
    return items;
}

// Faults on operations the sequence calls, at a call it makes.
std::vector<SequenceFault> DrawFaults(std::mt19937_64& random,
                                      const std::map<std::string, uint64_t>& calls) {
    std::vector<SequenceFault> faults;
    if (calls.empty())
        return faults;
    std::bernoulli_distribution coin(0.5);
    std::bernoulli_distribution persistent(0.4);
    const size_t count = std::uniform_int_distribution<size_t>(1, kMostFaults)(random);
    for (size_t i = 0; i < count; ++i) {
        auto operation = calls.begin();
        std::advance(operation, std::uniform_int_distribution<size_t>(0, calls.size() - 1)(random));
        SequenceFault fault;
        fault.operation = operation->first;
        fault.call = std::uniform_int_distribution<uint64_t>(1, operation->second)(random);
        fault.persistent = persistent(random);
        fault.outputs = coin(random) ? Outputs::Written : Outputs::NotWritten;
        faults.push_back(fault);
    }
    return faults;
}

class SequenceRunner {
public:
    SequenceRunner(const CheckOptions& options, const RecordedModule& module,
                   CheckFindings& findings)
        : options_(options), module_(module), findings_(findings),
          replayFile_((ReplayFolder(options) / ("simhost-sequence-" + std::to_string(options.seed) +
                                                "-" + std::to_string(CurrentProcessId()) + ".json"))
                          .string()) {}

    // Runs the plan after writing it out and saying how to replay it, should the run end the
    // process.
    SequenceVerdict Run(const SequencePlan& plan, const std::string& what) {
        WriteSequenceFile(replayFile_, plan, module_);
        std::cerr << "sequence/random: " << what << "; replay: " << ReplayCommand(replayFile_)
                  << std::endl;
        return Judge(plan);
    }

    SequenceVerdict Judge(const SequencePlan& plan) {
        SequenceVerdict verdict = JudgeSequence(options_.module, plan);
        if (!verdict.loadError.empty())
            verdict.problems.insert(verdict.problems.begin(), verdict.loadError);
        return verdict;
    }

    // Shrinks a failing plan: messages first, then faults, again while either shrinks.
    void ShrinkAndReport(SequencePlan plan, const std::string& which);

    void Forget() {
        std::error_code ignored;
        std::filesystem::remove(replayFile_, ignored);
    }

private:
    const CheckOptions& options_;
    const RecordedModule& module_;
    CheckFindings& findings_;
    std::string replayFile_;
};

void SequenceRunner::ShrinkAndReport(SequencePlan plan, const std::string& which) {
    const size_t stepsBefore = plan.steps.size();
    const size_t faultsBefore = plan.faults.size();
    std::cerr << "sequence/random: shrinking; the smallest failing sequence so far is kept in "
              << replayFile_ << std::endl;
    // Each smaller failing plan is written out as it is found.
    auto fails = [this](const SequencePlan& candidate) {
        if (Judge(candidate).problems.empty())
            return false;
        WriteSequenceFile(replayFile_, candidate, module_);
        return true;
    };
    size_t trials = 0;
    bool minimal = false;
    while (!minimal && trials < kShrinkTrials) {
        const size_t size = plan.steps.size() + plan.faults.size();
        const Shrunk<SequenceStep> steps = DropWhileStillFailing<SequenceStep>(
            plan.steps,
            [&](const std::vector<SequenceStep>& candidate) {
                SequencePlan tried = plan;
                tried.steps = Normalise(candidate);
                return fails(tried);
            },
            kShrinkTrials - trials);
        trials += steps.trials;
        plan.steps = Normalise(steps.items);
        const Shrunk<SequenceFault> faults = DropWhileStillFailing<SequenceFault>(
            plan.faults,
            [&](const std::vector<SequenceFault>& candidate) {
                SequencePlan tried = plan;
                tried.faults = candidate;
                return fails(tried);
            },
            kShrinkTrials - trials);
        trials += faults.trials;
        plan.faults = faults.items;
        minimal = steps.minimal && faults.minimal && plan.steps.size() + plan.faults.size() == size;
    }
    const SequenceVerdict verdict = Judge(plan);
    plan = WithoutUnsent(plan, verdict.unsent);
    const std::vector<std::string>& problems = verdict.problems;
    const std::string written = WriteSequenceFile(replayFile_, plan, module_);
    std::string faultsText;
    for (const SequenceFault& fault : plan.faults)
        faultsText += (faultsText.empty() ? "" : "; ") + FaultText(fault);
    findings_.problems.push_back(
        which + " on document '" + SequenceDocumentName(plan) + "' broke a rule; shrunk from " +
        CountOf(stepsBefore, "message") + " and " + CountOf(faultsBefore, "fault") + " to " +
        std::to_string(plan.steps.size()) + " and " + std::to_string(plan.faults.size()) + " in " +
        CountOf(trials, "trial") + (minimal ? "" : " (the trials ran out before it was minimal)") +
        ": " + StepsText(plan.steps) + (faultsText.empty() ? "" : "; faults: " + faultsText));
    for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        findings_.problems.push_back("  " + problems[i]);
    if (problems.size() > kProblemsShown)
        findings_.problems.push_back("  and " + std::to_string(problems.size() - kProblemsShown) +
                                     " more");
    if (!written.empty()) {
        findings_.problems.push_back("  the replay file could not be written: " + written);
        return;
    }
    findings_.problems.push_back("  written to " + replayFile_ +
                                 "; replay: " + ReplayCommand(replayFile_));
}

CheckFindings RandomSequences(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    size_t items = 0;
    {
        SimHost host;
        if (!LoadForCheck(host, options, findings))
            return findings;
        items = ChoosableItemCount(host);
    }
    std::string problem;
    const std::optional<RecordedModule> module = RecordModule(options.module, problem);
    if (!module) {
        findings.problems.push_back("the module's bytes cannot be read for its replay files: " +
                                    options.module + ": " + problem);
        return findings;
    }
    SequenceRunner runner(options, *module, findings);
    std::mt19937_64 random(options.seed ^ 0x5e9e7ce5eedULL);
    const size_t documents = ValidationDocuments(options.seed).size();
    uint64_t messages = 0;
    size_t faultsPlanned = 0;
    for (size_t i = 0; i < kSequences; ++i) {
        const std::string which =
            "sequence " + std::to_string(i + 1) + " of " + std::to_string(kSequences);
        SequencePlan plan;
        plan.documentSeed = options.seed;
        // Every document in turn, so that what is covered never depends on the seed.
        plan.document = i % documents;
        const size_t length = std::uniform_int_distribution<size_t>(kShortest, kLongest)(random);
        plan.steps = DrawSteps(random, length, items);
        const SequenceVerdict plain = runner.Run(plan, which + " with no fault");
        if (!plain.problems.empty()) {
            runner.ShrinkAndReport(plan, which);
            return findings;
        }
        plan.faults = DrawFaults(random, plain.callsPerOperation);
        faultsPlanned += plan.faults.size();
        const SequenceVerdict verdict = runner.Run(plan, which);
        if (!verdict.problems.empty()) {
            runner.ShrinkAndReport(plan, which);
            return findings;
        }
        messages += plain.messages + verdict.messages;
        findings.faultsFired += verdict.faultsFired;
    }
    runner.Forget();
    findings.notes.push_back(CountOf(kSequences, "sequence") + " on " +
                             CountOf(documents, "document") + ", " + CountOf(items, "item") +
                             " to choose: " + CountOf(messages, "message") + ", " +
                             CountOf(faultsPlanned, "fault") + " planned, " +
                             std::to_string(findings.faultsFired) + " fired");
    return findings;
}

} // namespace

void AddSequenceChecks(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"sequence/random",
                      "random valid message sequences with one-shot and persistent faults; a "
                      "failing one is shrunk and written out for `simhost session --replay`",
                      false, RandomSequences});
}

} // namespace simhost
