// simhost run: read the scene, run start-up, the application-started notification, menu
// updates, the chosen item and shut-down, then show what a user would have seen. Every
// message's answer is shown as it comes, so that a session that ends early has said how far it
// got.
#include "simhost/tool/run_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/platform/file_problems.h"
#include "simhost/product/fit_oracle.h"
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

// Why a file asked for cannot be written, with the system's reason; "" when it can. Tried
// before anything runs, so that a bad path is refused at once rather than after a whole
// session, yet no file is left behind when the session never gets as far as writing it.
std::string CannotWrite(const std::string& path) {
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    if (std::filesystem::is_directory(path, error))
        return "cannot write " + path + ": " + std::strerror(EISDIR);
    errno = 0;
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    if (probe == nullptr)
        return "cannot write " + path + ": " + std::strerror(errno != 0 ? errno : EACCES);
    std::fclose(probe);
    if (!existed)
        std::filesystem::remove(path, error);
    return "";
}

// The planned failures of the scene, each fired or not. A plan fails the nth call of its
// operation, so the fired faults of one operation come in the order of their plans' nth.
void PrintPlannedFailures(const std::vector<simhost::SceneFailedCall>& planned,
                          const std::vector<simhost::FiredFault>& fired, std::ostream& out) {
    if (planned.empty())
        return;
    out << "Planned failures (host.failCalls): " << fired.size() << " of " << planned.size()
        << " fired\n";
    for (const simhost::SceneFailedCall& plan : planned) {
        size_t earlier = 0; // plans of the same operation that fail an earlier call
        for (const simhost::SceneFailedCall& other : planned)
            earlier += other.operation == plan.operation && other.nth < plan.nth ? 1 : 0;
        const simhost::FiredFault* hit = nullptr;
        for (const simhost::FiredFault& fault : fired) {
            if (fault.operation != plan.operation)
                continue;
            if (earlier == 0) {
                hit = &fault;
                break;
            }
            --earlier;
        }
        out << "  " << plan.operation << ", call " << plan.nth << " of it ("
            << (plan.outputsWritten ? "outputs written" : "outputs not written") << "): "
            << (hit != nullptr ? "fired at host call #" + std::to_string(hit->sequence)
                               : std::string("did not fire: the module made fewer calls of it"))
            << "\n";
    }
}

// Why --choose cannot be chosen, with the labels that can be and how they are matched; "" when
// it can. A submenu's title only opens its submenu: a user cannot choose it.
std::string ChoiceProblem(simhost::SimHost& host, const std::string& label) {
    const simhost::MenuItem* item = simhost::FindModuleItemByLabel(host, label);
    if (item != nullptr && item->submenu == nullptr)
        return "";
    std::string choosable;
    for (const simhost::MenuItem* each : simhost::ModuleMenuItems(host)) {
        if (each->submenu == nullptr)
            choosable += std::string(choosable.empty() ? "" : ", ") + "\"" + each->label + "\"";
    }
    return (item != nullptr
                ? "--choose: \"" + label + "\" opens a submenu, so it cannot be chosen"
                : "--choose: the module added no menu item labelled \"" + label + "\"") +
           "; labels match exactly, case included; the items that can be chosen: " +
           (choosable.empty() ? std::string("none") : choosable);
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
    out << "What the module took from the host, given back by the end: "
        << (balance.empty() ? "all" : "not all") << "\n";
    for (const std::string& problem : balance)
        out << "  " << problem << "\n";
    // The module passes on the host's failures; one it gives on its own is a fault.
    const std::vector<std::string> unexplained = verdict.Of(SessionRule::FailureWithoutCause);
    out << "Failures the module gave though no host call failed:"
        << (unexplained.empty() ? " none" : "") << "\n";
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

// When the fit's view cannot show the selection: the host holds view coordinates to 32-bit
// whole numbers, so a selection far enough out is measured at the clamped edge and the view
// lands there, nowhere near it; "" when the final view holds the selection's union.
std::string OutOfViewWarning(const simhost::PredictedFit& fit, const simhost::View& after) {
    if (fit.counted == 0)
        return "";
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    const IntRect& united = fit.united;
    for (const int32_t edge : {united.left, united.top, united.right, united.bottom}) {
        if (edge == kLeast || edge == kMost)
            return "the selection lies beyond the view coordinates the host can hold (32-bit "
                   "whole numbers, -2147483648 to 2147483647 view units); the host clamped them, "
                   "and the view does not show the selection";
    }
    const RealRect visible = after.VisibleBounds();
    const RealRect& selection = fit.unitedArtwork;
    // The view holds the union up to the rounding of view units (half a unit at this zoom).
    const double slack = 1 / after.zoom;
    if (selection.left >= visible.left - slack && selection.right <= visible.right + slack &&
        selection.bottom >= visible.bottom - slack && selection.top <= visible.top + slack)
        return "";
    return "the final view, x " + simhost::ShortestDecimal(visible.left) + " .. " +
           simhost::ShortestDecimal(visible.right) + ", y " +
           simhost::ShortestDecimal(visible.bottom) + " .. " +
           simhost::ShortestDecimal(visible.top) + ", does not hold the selection, x " +
           simhost::ShortestDecimal(selection.left) + " .. " +
           simhost::ShortestDecimal(selection.right) + ", y " +
           simhost::ShortestDecimal(selection.bottom) + " .. " +
           simhost::ShortestDecimal(selection.top);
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
    const std::vector<simhost::SceneFailedCall> planned = scene.host.failCalls;
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--picture", &options.picture}, {"--html", &options.html}, {"--trace", &options.trace}};
    for (const auto& [option, path] : outputs) {
        if (path->empty())
            continue;
        if (const std::string problem = CannotWrite(*path); !problem.empty()) {
            err << "simhost: " << option << ": " << problem << "\n";
            return 2;
        }
    }

    simhost::SimHost host;
    if (!host.LoadModule(options.module)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    // The detailed call log costs far more than the calls themselves in a large scene; it is
    // kept only to be printed. The trace and the report take each call as it is made.
    host.log().SetEnabled(options.log);
    out << "Scene " << simhost::FileNameForUser(options.scene) << ": "
        << simhost::CountOf(objects, "object") << ", " << selected << " selected, window "
        << scene.view.width << " x " << scene.view.height << " view units\n";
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
            if (const std::string problem = ChoiceProblem(started, options.choose);
                !problem.empty()) {
                err << "simhost: " << problem << "\n";
                status = 2;
                return;
            }
            const simhost::MenuItem* item = simhost::FindModuleItemByLabel(started, options.choose);
            if (!item->enabled) {
                out << "\"" << options.choose << "\" is disabled, so a user cannot choose it\n";
            }
        }),
        PlannedStep::Of(Kind::ChooseLabel, options.choose).OnlyIf([&] { return status == 0; }),
        PlannedStep::Of(Kind::UpdateEach).OnlyIf([&] { return chosen; }),
        PlannedStep::Action([&](simhost::SimHost& started) {
            if (status != 0)
                return;
            out << "View after: " << DescribeView(started.view()) << "\n";
            if (const std::string note = ZoomHeldNote(started.view()); !note.empty())
                out << "Zoom held at the host's limit: " << note << "\n";
            if (chosen && options.choose == simhost::kFitItemLabel && planned.empty()) {
                if (const std::string warning = OutOfViewWarning(
                        simhost::PredictFit(started.document(), session.before), started.view());
                    !warning.empty())
                    out << "Warning: " << warning << "\n";
            }
        }),
        PlannedStep::Of(Kind::Shutdown),
    }};
    simhost::SessionHooks hooks;
    // Every message's answer, as it comes.
    size_t printedCalls = 0;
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
            << (step.threw         ? " (an exception left PluginMain)"
                : step.result == 0 ? " (ok)"
                                   : "")
            << "\n";
        // --log: the calls the message made, under its answer.
        if (options.log)
            printedCalls = simhost::PrintCallsFrom(host, printedCalls, out);
    };
    const std::vector<simhost::StepRecord> steps = simhost::RunSession(host, plan, hooks);
    // A choice that could not be made leaves nothing to report: the session only started and
    // shut down again. The report and the trace, opened already, are finished whole.
    if (status == 2) {
        session.exitStatus = 2;
        FinishWriter(report.get(), options.html, "HTML report", out, err, written);
        FinishWriter(trace.get(), options.trace, "trace", out, err, written);
        return 2;
    }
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
    PrintPlannedFailures(planned, host.faults().firedFaults(), out);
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
