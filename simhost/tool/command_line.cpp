// simhost: the simulated host's command line.
//
//   simhost run [--module FILE] SCENE [--choose LABEL] [--picture FILE.svg] [--html FILE]
//               [--trace FILE.json] [--log] [--timeout S] [--time-limit S]
//   simhost validate [--module FILE] [--seed N] [--junit FILE] [--json FILE] [--only REGEX]
//                    [--timeout S] [--time-limit S] [--jobs N] [--from K] [--replay-dir DIR]
//                    [--list [--json [FILE]]]
//   simhost session [--module FILE] [--replay SEQUENCE.json] [--timeout S] [--time-limit S]
//   simhost diff A.json B.json [--html FILE] [--all]
//
// Without --module the Snugview module this build made is used (see default_module.h).
// Exit status: 0 clean, 1 a violation, a failure the module should not give, a crash or a
// failed check, 2 bad usage, a bad scene or a module that cannot be loaded, 3 (`run`,
// `session`) the module hung. `diff`: 0 the same behaviour, 1 different, 2 a file that is not a
// session trace.
//
// `run`, `session` and every check of `validate` run the module in a child process (this
// program started again through the one child contract, isolation/child_run.h), so that a
// module that crashes, hangs or ends the process cannot take the program down or speak for it.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "simhost/isolation/channel_record.h"
#include "simhost/isolation/child_arguments.h"
#include "simhost/platform/file_problems.h"
#include "simhost/sequences/sequence_replay.h"
#include "simhost/session/basic_session.h"
#include "simhost/text/number_text.h"
#include "simhost/tool/default_module.h"
#include "simhost/tool/diff_command.h"
#include "simhost/tool/option_checks.h"
#include "simhost/tool/run_command.h"
#include "simhost/tool/run_in_child.h"
#include "simhost/tool/usage_errors.h"
#include "simhost/tool/validate_command.h"

namespace {

using simhost_tool::SessionLimits;

// The limits of `run` and `session`. One message of a scene of 10^6 paths takes a few seconds
// here; a minute leaves room for slower machines and larger scenes, yet ends a hang in a time a
// user waits out. The whole run (reading the scene and writing the reports included) may take
// an hour.
constexpr double kSessionMessageSeconds = 60;
constexpr double kSessionRunSeconds = 3600;
constexpr double kLongestLimit = 86400;

// Each subcommand's help ends with what its exit status tells.
constexpr const char* kSessionStatuses =
    "Exit status:\n"
    "  0  a clean session\n"
    "  1  a rule broken (a violation, a broken balance, a failed start-up, a failure the module\n"
    "     gave with no failed host call behind it), a session that ended early, or a failed\n"
    "     replay\n"
    "  2  bad usage, a bad scene or replay file, a module that cannot be loaded or a file that\n"
    "     cannot be written; for --replay also a recorded module whose bytes have changed, or a\n"
    "     step the module gives no means to send (the replay stops there)\n"
    "  3  the module hung";
constexpr const char* kValidateStatuses =
    "Exit status:\n"
    "  0  every check passed\n"
    "  1  a check failed or hung\n"
    "  2  bad usage, a module that cannot be loaded or a report that cannot be written";
constexpr const char* kDiffStatuses = "Exit status:\n"
                                      "  0  the two sessions behaved the same\n"
                                      "  1  they differ\n"
                                      "  2  bad usage, or a file that is not a session trace";

// --module, listed in the help of every subcommand that runs a module (it may also come before
// the subcommand).
void AddModule(CLI::App& command, std::string& module) {
    command
        .add_option("--module", module,
                    "the module file (default: the Snugview module this build made)")
        ->type_name("FILE");
}

// --timeout and --time-limit, the same for every subcommand that runs the module.
void AddLimits(CLI::App& command, double& messageSeconds, double& runSeconds, const char* run) {
    command
        .add_option("--timeout", messageSeconds,
                    "the longest one message (or the loading of the module) may take before the "
                    "module is taken to hang")
        ->default_str(simhost::SecondsText(messageSeconds))
        ->check(simhost_tool::SecondsFrom(0.1, 3600))
        ->type_name("S");
    command.add_option("--time-limit", runSeconds, run)
        ->default_str(simhost::SecondsText(runSeconds))
        ->check(simhost_tool::SecondsFrom(1, kLongestLimit))
        ->type_name("S");
}

// ----- run
struct RunCommand {
    CLI::App* command = nullptr;
    simhost_tool::RunOptions options;
};

void AddRun(CLI::App& app, RunCommand& run, std::string& module) {
    simhost_tool::RunOptions& options = run.options;
    run.command = app.add_subcommand(
        "run", "run a whole session on a scene file and show what a user would see");
    CLI::App& command = *run.command;
    command.footer(kSessionStatuses);
    command
        .add_option("SCENE", options.scene, "the scene file (JSON); - reads it from standard input")
        ->required()
        ->type_name("");
    AddModule(command, module);
    command.add_option("--choose", options.choose, "label of the menu item to choose")
        ->capture_default_str()
        ->type_name("LABEL");
    command.add_option("--picture", options.picture, "write an SVG picture of the views")
        ->type_name("FILE.svg");
    command.add_option("--html", options.html, "write an interactive HTML report of the session")
        ->type_name("FILE");
    command
        .add_option("--trace", options.trace, "write the session as JSON (calls, views, the fit)")
        ->type_name("FILE.json");
    command.add_flag("--log", options.log, "print every host call");
    options.limits = {kSessionMessageSeconds, kSessionRunSeconds};
    AddLimits(command, options.limits.messageSeconds, options.limits.runSeconds,
              "the longest the whole run may take before it is ended as hung");
}

// ----- session
struct SessionCommand {
    CLI::App* command = nullptr;
    std::string replay;
    SessionLimits limits{kSessionMessageSeconds, kSessionRunSeconds};
};

void AddSession(CLI::App& app, SessionCommand& session, std::string& module) {
    session.command = app.add_subcommand(
        "session", "start-up, notification, menu update and shut-down, with call counts");
    session.command->footer(kSessionStatuses);
    AddModule(*session.command, module);
    session.command
        ->add_option("--replay", session.replay,
                     "run the message sequence of this file instead (as `validate` writes it "
                     "for a failing sequence/random), on the module the file records unless "
                     "--module names another")
        ->type_name("SEQUENCE.json");
    AddLimits(*session.command, session.limits.messageSeconds, session.limits.runSeconds,
              "the longest the whole session may take before it is ended as hung");
}

int RunBasicSession(const std::string& module, std::ostream& out, std::ostream& err) {
    simhost::SimHost host;
    if (!host.LoadModule(module)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    // Each message's answer as it comes, so that a session that ends early has said how far
    // it got.
    out << "Messages:\n";
    simhost::SessionHooks hooks;
    hooks.afterMessage = [&out](const simhost::StepRecord& step) {
        out << simhost::MessageLine(step) << "\n";
    };
    simhost::JudgeOptions rules;
    rules.startupMustSucceed = true;
    const simhost::SessionOutcome outcome = simhost::RunBasicSession(host, rules, hooks);
    simhost::PrintHostRecords(host, outcome.verdict, out);
    simhost::PrintJudged(outcome.verdict.Problems(), out);
    return outcome.verdict.clean() ? 0 : 1;
}

// ----- validate
struct ValidateCommand {
    CLI::App* command = nullptr;
    CLI::Option* seed = nullptr;
    CLI::Option* json = nullptr;
    // The options that only a run of the checks uses, refused beside --list.
    std::vector<CLI::Option*> runOnly;
    simhost_tool::ValidateOptions options;
    uint64_t seedValue = 0;
};

void AddValidate(CLI::App& app, ValidateCommand& validate, std::string& module) {
    simhost_tool::ValidateOptions& options = validate.options;
    validate.command = app.add_subcommand(
        "validate", "run the named checks against a module, each in its own process");
    CLI::App& command = *validate.command;
    command.footer(kValidateStatuses);
    AddModule(command, module);
    validate.seed = command
                        .add_option("--seed", validate.seedValue,
                                    "seed of the drawn documents (default: drawn at random, and "
                                    "printed to repeat the run)")
                        ->check(simhost_tool::WholeNumberFrom(0, UINT64_MAX))
                        ->type_name("N");
    CLI::Option* junit =
        command.add_option("--junit", options.junit, "write JUnit XML results")->type_name("FILE");
    validate.json = command
                        .add_option("--json", options.json,
                                    "write JSON results; with --list, the list as JSON (on the "
                                    "output without FILE)")
                        ->expected(0, 1)
                        ->type_name("FILE");
    command.add_option("--only", options.only, "run only checks whose name matches")
        ->type_name("REGEX");
    AddLimits(command, options.messageSeconds, options.processSeconds,
              "the longest one check's process may run in all before the check is ended as hung");
    command.add_flag("--list", options.listOnly,
                     "list the checks (those --only matches) and stop; --json writes the list");
    options.jobs = simhost_tool::DefaultJobs();
    CLI::Option* jobs =
        command.add_option("--jobs", options.jobs, "checks run at once, each in its own process")
            ->capture_default_str()
            ->check(simhost_tool::WholeNumberFrom(1, 256))
            ->type_name("N");
    CLI::Option* from =
        command.add_option("--from", options.from, "start the fault sweeps at this host call")
            ->capture_default_str()
            ->check(simhost_tool::WholeNumberFrom(1, UINT64_MAX, "a host call number"))
            ->type_name("K");
    CLI::Option* replayDir =
        command
            .add_option("--replay-dir", options.replayFolder,
                        "write the replay file of a failing sequence/random into this folder "
                        "(default: the system's temporary folder)")
            ->check(simhost_tool::ExistingFolder())
            ->type_name("DIR");
    validate.runOnly = {validate.seed,
                        junit,
                        jobs,
                        from,
                        command.get_option("--timeout"),
                        command.get_option("--time-limit"),
                        replayDir};
}

// An option given beside --list, where it would do nothing: "" when none is.
std::string IdleBesideList(const ValidateCommand& validate) {
    if (!validate.options.listOnly)
        return "";
    for (const CLI::Option* option : validate.runOnly) {
        if (option->count() != 0)
            return "simhost: " + option->get_name() +
                   ": does nothing with --list, which runs no check";
    }
    return "";
}

// ----- diff
struct DiffCommand {
    CLI::App* command = nullptr;
    simhost_tool::DiffOptions options;
};

void AddDiff(CLI::App& app, DiffCommand& diff) {
    diff.command = app.add_subcommand(
        "diff", "compare two session traces (simhost run --trace): what the module did "
                "differently");
    CLI::App& command = *diff.command;
    command.footer(kDiffStatuses);
    command.add_option("A.json", diff.options.a, "the first trace")->required()->type_name("");
    command.add_option("B.json", diff.options.b, "the second trace")->required()->type_name("");
    command
        .add_option("--html", diff.options.html,
                    "write the two sessions side by side, differing calls marked, as a page")
        ->type_name("FILE");
    command.add_flag("--all", diff.options.all,
                     "list every change of each group of changes under it, not only its count");
}

} // namespace

// Nothing is caught here: in the children of `run`, `session` and `validate` the module runs in
// this process, and an exception it lets through must end the process as the crash it is, for
// the parent to report with its last words.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    const std::string program = simhost_tool::ProgramPath(argc > 0 ? argv[0] : nullptr);
    // A child of `validate` runs one check; a child of `run` or `session` parses the user's own
    // arguments, which follow the child's.
    std::vector<std::string> arguments(argv, argv + argc);
    std::optional<simhost::ChildArguments> child;
    if (simhost::IsChildInvocation(argc, argv, 1)) {
        std::string error;
        child = simhost::ReadChildArguments(arguments, 1, error);
        if (!child) {
            std::cerr << "simhost: " << error << "\n";
            return 2;
        }
        if (child->role == simhost::kCheckRole)
            return simhost::ServeCheck(*child, simhost::WriteRecord);
        arguments.resize(1);
        arguments.insert(arguments.end(), child->work.begin(), child->work.end());
    }

    std::string module;
    CLI::App app{"The simulated host: runs a plug-in module of this protocol without the real "
                 "host, and validates one.",
                 "simhost"};
    app.set_version_flag("--version", SIMHOST_VERSION_TEXT);
    app.require_subcommand(1);
    // Words nothing takes are named here, in the one form, rather than in CLI11's.
    app.allow_extras();
    // Paths begin with "/" on Linux and under Wine; they are never options.
    app.allow_windows_style_options(false);
    app.add_option("--module", module,
                   "the module file (default: the Snugview module this build made)")
        ->type_name("FILE");
    app.fallthrough();
    RunCommand run;
    ValidateCommand validate;
    SessionCommand session;
    DiffCommand diff;
    AddRun(app, run, module);
    AddValidate(app, validate, module);
    AddSession(app, session, module);
    AddDiff(app, diff);
    const std::vector<std::string> subcommands = {"run", "validate", "session", "diff"};
    if (const std::string unknown = simhost_tool::UnknownSubcommand(arguments, subcommands);
        !unknown.empty()) {
        std::cerr << unknown << "\n";
        return 2;
    }

    std::vector<char*> pointers;
    pointers.reserve(arguments.size());
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    const auto givenCommand = [&]() -> const CLI::App* {
        for (const CLI::App* command : app.get_subcommands())
            return command;
        return nullptr;
    };
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::RequiredError& error) {
        std::cerr << (givenCommand() == nullptr
                          ? simhost_tool::NoSubcommand(subcommands)
                          : simhost_tool::DescribeParseError(error, givenCommand()))
                  << "\n";
        return 2;
    } catch (const CLI::ParseError& error) {
        std::cerr << simhost_tool::DescribeParseError(error, givenCommand()) << "\n";
        return 2;
    }
    if (const std::string notTaken = simhost_tool::WordsNotTaken(app, givenCommand());
        !notTaken.empty()) {
        std::cerr << notTaken << "\n";
        return 2;
    }
    if (const std::string idle = IdleBesideList(validate); !idle.empty()) {
        std::cerr << idle << "\n";
        return 2;
    }

    // Traces are compared without running anything: no module is needed.
    if (diff.command->parsed())
        return simhost_tool::DiffTraces(diff.options, std::cout, std::cerr);
    // A replay file names its own module: the build's is needed only when it does not.
    const bool replaying = session.command->parsed() && !session.replay.empty();
    const std::string moduleGiven = module;
    if (module.empty()) {
        module = simhost_tool::DefaultModulePath(program.c_str());
        if (module.empty() && !replaying) {
            std::cerr << "simhost: no Snugview module next to the program or in the build; "
                         "name one with --module\n";
            return 2;
        }
    }
    if (validate.command->parsed()) {
        simhost_tool::ValidateOptions& options = validate.options;
        options.program = program;
        options.module = module;
        options.jsonGiven = validate.json->count() != 0;
        if (validate.seed->count() != 0)
            options.seed = validate.seedValue;
        return simhost_tool::Validate(options, std::cout, std::cerr);
    }
    // `run` and `session` run the module in a child process: this one again, with the user's
    // arguments.
    const std::vector<std::string> userArguments(argv + 1, argv + argc);
    if (run.command->parsed()) {
        run.options.module = module;
        if (child)
            return simhost_tool::ServeSession(
                *child, [&](std::ostream& out, std::ostream& err,
                            const simhost_tool::FileWritten& written) {
                    return simhost_tool::RunSession(run.options, out, err, written);
                });
        return simhost_tool::RunSessionInChild(program, userArguments, run.options.limits,
                                               {{"--picture", run.options.picture},
                                                {"--html", run.options.html},
                                                {"--trace", run.options.trace}},
                                               std::cout, std::cerr,
                                               simhost::NamesStandardInput(run.options.scene));
    }
    if (session.command->parsed()) {
        if (child)
            return simhost_tool::ServeSession(*child, [&](std::ostream& out, std::ostream& err,
                                                          const simhost_tool::FileWritten&) {
                if (replaying)
                    return simhost::ReplaySequence({moduleGiven, module}, session.replay, out, err);
                return RunBasicSession(module, out, err);
            });
        return simhost_tool::RunSessionInChild(program, userArguments, session.limits, {},
                                               std::cout, std::cerr);
    }
    return 2;
}
