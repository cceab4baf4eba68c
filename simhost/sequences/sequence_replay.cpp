// Replaying a random sequence from its file.
#include "simhost/sequences/sequence_replay.h"

#include <optional>

#include "simhost/sequences/sequence_file.h"
#include "simhost/sequences/sequence_run.h"
#include "simhost/session/basic_session.h"

namespace simhost {

namespace {

struct ChosenModule {
    std::string path;  // "" when none can run; error says why
    std::string about; // the line that tells the user which module runs, and why that one
    std::string error;
};

std::string Named(const RecordedModule& module) {
    return module.file + " (sha256 " + module.sha256 + ")";
}

// The module the replay runs, and what to tell the user of it.
ChosenModule ChooseModule(const ReplayModule& module, const SequenceFileRead& read,
                          const std::string& file) {
    if (!read.module) {
        const std::string path = module.given.empty() ? module.fallback : module.given;
        if (path.empty())
            return {"", "",
                    file + ": a file of version 1 records no module, and this build has none "
                           "of its own: name one with --module"};
        return {path, "Module " + path + ": the file is of version 1, which records no module", ""};
    }
    const RecordedModule& recorded = *read.module;
    if (module.given.empty()) {
        std::string problem;
        const std::optional<RecordedModule> found = RecordModule(recorded.file, problem);
        if (!found)
            return {"", "",
                    file + ": the module it records, " + recorded.file + ", " + problem +
                        " (--module runs another)"};
        if (found->sha256 != recorded.sha256)
            return {"", "",
                    file + ": recorded with " + Named(recorded) +
                        ", but that file now holds other bytes (sha256 " + found->sha256 +
                        "); --module " + recorded.file + " runs it all the same"};
        return {recorded.file, "Module " + Named(recorded) + ", as recorded", ""};
    }
    std::string problem;
    const std::optional<RecordedModule> given = RecordModule(module.given, problem);
    // A module that cannot be read is said by the loader, in the words every subcommand uses.
    if (!given || given->sha256 == recorded.sha256)
        return {module.given, "Module " + module.given + ", the bytes recorded", ""};
    return {module.given,
            "Module " + module.given + " (sha256 " + given->sha256 +
                "): another module than the one recorded, " + Named(recorded) +
                "; running it as --module asks",
            ""};
}

} // namespace

int ReplaySequence(const ReplayModule& module, const std::string& file, std::ostream& out,
                   std::ostream& err) {
    const SequenceFileRead read = ReadSequenceFile(file);
    if (!read.plan) {
        err << "simhost: " << read.error << "\n";
        return 2;
    }
    const ChosenModule chosen = ChooseModule(module, read, file);
    if (chosen.path.empty()) {
        err << "simhost: " << chosen.error << "\n";
        return 2;
    }
    const SequencePlan& plan = *read.plan;
    SimHost host;
    // The sequence failed on the validator's strict host; its replay must meet the same host to
    // come to the same judgement.
    host.SetStrict(true);
    if (!host.LoadModule(chosen.path)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    out << "Sequence " << file << ": " << plan.steps.size() << " steps on document '"
        << SequenceDocumentName(plan) << "' (seed " << plan.documentSeed << ")\n"
        << chosen.about << "\n";
    for (const SequenceFault& fault : plan.faults)
        out << "Fault planned: " << FaultText(fault) << "\n";
    const SequenceRun run = RunSequence(host, plan, OnUnsentStep::Stop);
    PrintMessages(run.records, out);
    if (!run.unsent.empty()) {
        out.flush();
        err << "simhost: " << file << ": " << run.unsent.front().why
            << "; the replay stops here, unjudged\n";
        return 2;
    }
    const SessionVerdict verdict =
        JudgeSessionByRule(host, run.records, SequenceJudgeOptions(plan));
    PrintHostRecords(host, verdict, out);
    out << "Faults fired: " << host.faults().firedFaults().size() << "\n";
    for (const FiredFault& fired : host.faults().firedFaults())
        out << "  #" << fired.sequence << " " << fired.operation << " -> "
            << FormatResult(fired.code) << "\n";
    PrintJudged(verdict.Problems(), out);
    return verdict.clean() ? 0 : 1;
}

} // namespace simhost
