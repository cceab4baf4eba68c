// simhost run: read the scene, run start-up, the application-started notification, menu
// updates, the chosen item and shut-down, then show what a user would have seen. Every
// message's answer is shown as it comes, so that a session that ends early has said how far it
// got.
#include "simhost/tool/run_command.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/platform/file_problems.h"
#include "simhost/product/fit_reading.h"
#include "simhost/report/session_printout.h"
#include "simhost/report/session_trace.h"
#include "simhost/report/svg_picture.h"
#include "simhost/scene/scene.h"
#include "simhost/session/session_judge.h"
#include "simhost/session/session_runner.h"
#include "simhost/text/number_text.h"

namespace simhost_tool {

namespace {

void PrintMenuItems(simhost::SimHost& host, std::ostream& out) {
    const std::vector<simhost::MenuItem*> items = simhost::ModuleMenuItems(host);
    out << "Menu items the module added:" << (items.empty() ? " none" : "") << "\n";
    for (const simhost::MenuItem* item : items)
        out << "  " << MenuPath(*item) << (item->enabled ? "  (enabled)" : "  (disabled)") << "\n";
}

// A picture file that can be written: tried before anything runs, so that a bad path is
// refused at once, yet no file is left behind when the session never gets as far as drawing.
bool PictureWritable(const std::string& path) {
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    if (!probe)
        return false;
    probe.close();
    if (!existed)
        std::filesystem::remove(path, error);
    return true;
}

void PrintList(const char* title, const std::vector<std::string>& lines, std::ostream& out) {
    out << title << ":" << (lines.empty() ? " none" : "") << "\n";
    for (const std::string& line : lines) {
        out << "  \"";
        for (char c : line)
            out << (c == '\n'   ? std::string("\\n")
                    : c == '\r' ? std::string("\\r")
                                : std::string(1, c));
        out << "\"\n";
    }
}

// What the host showed and what the judge found, each kind under its heading.
void PrintOutcome(simhost::SimHost& host, const simhost::SessionVerdict& verdict,
                  std::ostream& out) {
    using simhost::SessionRule;
    PrintList("Messages shown", host.messageBox().shown, out);
    PrintList("Pages opened", host.url().pagesOpened, out);
    const std::vector<std::string> violations = verdict.Of(SessionRule::Violation);
    out << "Violations: " << (violations.empty() ? "none" : std::to_string(violations.size()))
        << "\n";
    for (const std::string& violation : violations)
        out << "  " << violation << "\n";
    const std::vector<std::string> balance = verdict.Of(SessionRule::Balance);
    out << "Balance at the end: " << (balance.empty() ? "ok" : "broken") << "\n";
    for (const std::string& problem : balance)
        out << "  " << problem << "\n";
    // The module passes on the host's failures; one it gives on its own is a fault.
    const std::vector<std::string> unexplained = verdict.Of(SessionRule::FailureWithoutCause);
    out << "Failures with no failed host call behind them:" << (unexplained.empty() ? " none" : "")
        << "\n";
    for (const std::string& line : unexplained)
        out << "  " << line << "\n";
    std::vector<std::string> others;
    for (const simhost::SessionFinding& finding : verdict.findings) {
        if (finding.rule != SessionRule::Violation && finding.rule != SessionRule::Balance &&
            finding.rule != SessionRule::FailureWithoutCause)
            others.push_back(finding.text);
    }
    if (others.empty())
        return;
    out << "Other rules broken:\n";
    for (const std::string& line : others)
        out << "  " << line << "\n";
}

// When the host held the module's zoom at a limit, the view cannot show what was asked.
std::string ZoomHeldNote(const simhost::View& view) {
    if (!view.LastZoomClamped() || view.zoomsRequested.empty())
        return std::string();
    const double asked = view.zoomsRequested.back();
    const bool tooFar = asked < view.minZoom;
    return "the zoom asked for, " + simhost::ShortestDecimal(asked) + ", is beyond the host's " +
           (tooFar ? "smallest, " : "largest, ") +
           simhost::ShortestDecimal(tooFar ? view.minZoom : view.maxZoom) +
           (tooFar ? ": held there, the selection does not fit the window"
                   : ": held there, the selection fills less of the window than asked");
}

// The report and the trace are written as the session goes, each host call as it is made, so
// that a session that ends early leaves them as far as it got. Opened once the module is loaded,
// so that a run that never starts leaves no file behind; a file that cannot be written is said
// at the end, as one that fails on the way is.
std::unique_ptr<simhost::SessionTraceWriter>
OpenWriter(const std::string& path, simhost::SessionTraceWriter::Form form, simhost::SimHost& host,
           const simhost::SessionTraceInput& session, const FileWritten& written) {
    if (path.empty())
        return nullptr;
    auto writer = std::make_unique<simhost::SessionTraceWriter>(host, session, form);
    if (!writer->Open(path))
        return nullptr;
    written(path, false);
    return writer;
}

bool FinishWriter(simhost::SessionTraceWriter* writer, const std::string& path, const char* what,
                  std::ostream& out, std::ostream& err, const FileWritten& written) {
    if (path.empty())
        return true;
    if (writer == nullptr || !writer->Finish()) {
        err << "simhost: cannot write the " << what << " " << path << "\n";
        return false;
    }
    written(path, true);
    out << (what[0] == 'H' ? "Report " : "Trace ") << path << "\n";
    return true;
}

} // namespace

int RunSession(const RunOptions& options, std::ostream& out, std::ostream& err,
               const FileWritten& written) {
    simhost::SceneReadResult read = simhost::ReadSceneFile(options.scene);
    if (read.error) {
        err << "simhost: " << read.error->Describe() << "\n";
        return 2;
    }
    simhost::Scene& scene = *read.scene;
    const size_t objects = scene.document.size();
    const size_t selected = scene.document.CountSelected();
    if (!options.picture.empty() && !PictureWritable(options.picture)) {
        err << "simhost: cannot write the picture " << options.picture << "\n";
        return 2;
    }

    simhost::SimHost host;
    if (!host.LoadModule(options.module)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    // The detailed call log costs far more than the calls themselves in a large scene; it is
    // kept only to be printed. The trace and the report take each call as it is made.
    host.log().SetEnabled(options.log);
    out << "Scene " << simhost::FileNameForUser(options.scene) << ": " << objects << " objects, "
        << selected << " selected, window " << scene.view.width << " x " << scene.view.height
        << " view units\n";
    simhost::ApplyScene(std::move(scene), host);
    out << "Module " << options.module << "\n";
    simhost::SessionTraceInput session{options.scene, options.module, host.view(), {}, {}, 0};
    session.fit = &simhost::SnugviewFitReading();
    using Form = simhost::SessionTraceWriter::Form;
    const auto report = OpenWriter(options.html, Form::Report, host, session, written);
    const auto trace = OpenWriter(options.trace, Form::Trace, host, session, written);
    const auto noteMenus = [&](simhost::SimHost& started) {
        session.menuItems.clear();
        for (const simhost::MenuItem* item : simhost::ModuleMenuItems(started))
            session.menuItems.push_back({MenuPath(*item), item->enabled});
    };

    // Start-up, the application-started notification, updates of the menus, the chosen item
    // as a user would choose it (and the updates the host then sends), shut-down; the printout
    // is written between the messages.
    using Kind = simhost::PlannedStep::Kind;
    using simhost::PlannedStep;
    RealRect before = session.before.VisibleBounds();
    int status = 0;
    bool chosen = false;
    const simhost::SessionPlan plan{{
        PlannedStep::Of(Kind::Startup),
        PlannedStep::Action([&](simhost::SimHost& started) {
            session.before = started.view();
            before = session.before.VisibleBounds();
        }),
        PlannedStep::NotifyEachOf("AI Application Started Notifier"),
        PlannedStep::Of(Kind::UpdateEach),
        PlannedStep::Action([&](simhost::SimHost& started) {
            noteMenus(started);
            PrintMenuItems(started, out);
            out << "View before: " << DescribeView(started.view()) << "\n";
            const simhost::MenuItem* item = simhost::FindModuleItemByLabel(started, options.choose);
            if (item == nullptr) {
                err << "simhost: the module added no menu item labelled \"" << options.choose
                    << "\"\n";
                status = 2;
            } else if (!item->enabled) {
                out << "\"" << options.choose << "\" is disabled, so a user cannot choose it\n";
            }
        }),
        PlannedStep::Of(Kind::ChooseLabel, options.choose),
        PlannedStep::Of(Kind::UpdateEach).OnlyIf([&] { return chosen; }),
        PlannedStep::Action([&](simhost::SimHost& started) {
            out << "View after: " << DescribeView(started.view()) << "\n";
            if (const std::string note = ZoomHeldNote(started.view()); !note.empty())
                out << "Zoom held at the host's limit: " << note << "\n";
        }),
        PlannedStep::Of(Kind::Shutdown),
    }};
    simhost::SessionHooks hooks;
    // Every message's answer, as it comes.
    hooks.afterMessage = [&](const simhost::StepRecord& step) {
        if (!step.sent)
            return;
        const Kind kind = plan.steps[step.planIndex].kind;
        chosen = chosen || kind == Kind::ChooseLabel;
        out << (kind == Kind::Startup       ? std::string("Start-up")
                : kind == Kind::Shutdown    ? std::string("Shut-down")
                : kind == Kind::ChooseLabel ? "Chose \"" + options.choose + "\""
                                            : step.what)
            << ": " << simhost::FormatResult(step.result)
            << (step.threw ? " (an exception left PluginMain)" : "") << "\n";
    };
    const std::vector<simhost::StepRecord> steps = simhost::RunSession(host, plan, hooks);
    if (options.log)
        PrintCallLog(host, out);
    if (!options.picture.empty()) {
        std::ofstream picture(options.picture, std::ios::binary | std::ios::trunc);
        const std::string note = ZoomHeldNote(host.view());
        simhost::WriteSvgPicture(host.document(), {before, host.view().VisibleBounds()}, picture,
                                 note.empty() ? note : "Zoom held at the host's limit: " + note);
        if (picture.flush()) {
            written(options.picture, true);
            out << "Picture " << options.picture << "\n";
        } else {
            err << "simhost: cannot write the picture " << options.picture << "\n";
            status = 2;
        }
    }
    // A host gives up on a module whose start-up fails: no further message reaches it.
    simhost::JudgeOptions rules;
    rules.startupMustSucceed = true;
    const simhost::SessionVerdict verdict = simhost::JudgeSessionByRule(host, steps, rules);
    PrintOutcome(host, verdict, out);
    const int exitStatus = status == 2 ? 2 : verdict.clean() ? 0 : 1;
    const std::vector<std::string> balanceProblems = verdict.Of(simhost::SessionRule::Balance);
    const simhost::BalanceReport balance{balanceProblems.empty(), balanceProblems};

    noteMenus(host);
    session.balance = balance;
    session.exitStatus = exitStatus;
    // Both are finished, whether or not the first could be written.
    const bool htmlWritten =
        FinishWriter(report.get(), options.html, "HTML report", out, err, written);
    const bool traceWritten = FinishWriter(trace.get(), options.trace, "trace", out, err, written);
    return htmlWritten && traceWritten ? exitStatus : 2;
}

} // namespace simhost_tool
