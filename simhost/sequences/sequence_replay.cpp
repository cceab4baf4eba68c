// Replaying a random sequence from its file.
#include "simhost/sequences/sequence_replay.h"

#include "simhost/sequences/sequence_file.h"
#include "simhost/sequences/sequence_run.h"
#include "simhost/session/basic_session.h"

namespace simhost {

int ReplaySequence(const std::string& module, const std::string& file, std::ostream& out,
                   std::ostream& err) {
    const SequenceFileRead read = ReadSequenceFile(file);
    if (!read.plan) {
        err << "simhost: " << read.error << "\n";
        return 2;
    }
    const SequencePlan& plan = *read.plan;
    SimHost host;
    // The sequence failed on the validator's strict host; its replay must meet the same host to
    // come to the same judgement.
    host.SetStrict(true);
    if (!host.LoadModule(module)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    out << "Sequence " << file << ": " << plan.steps.size() << " steps on document '"
        << SequenceDocumentName(plan) << "' (seed " << plan.documentSeed << ")\n";
    for (const SequenceFault& fault : plan.faults)
        out << "Fault planned: " << FaultText(fault) << "\n";
    const std::vector<StepRecord> steps = RunSequence(host, plan);
    PrintMessages(steps, out);
    const SessionVerdict verdict = JudgeSessionByRule(host, steps, SequenceJudgeOptions(plan));
    PrintHostRecords(host, verdict, out);
    out << "Faults fired: " << host.faults().firedFaults().size() << "\n";
    for (const FiredFault& fired : host.faults().firedFaults())
        out << "  #" << fired.sequence << " " << fired.operation << " -> "
            << FormatResult(fired.code) << "\n";
    PrintJudged(verdict.Problems(), out);
    return verdict.clean() ? 0 : 1;
}

} // namespace simhost
