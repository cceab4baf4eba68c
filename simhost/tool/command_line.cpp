// simhost: the simulated host's command line.
//
//   simhost run [--module FILE] SCENE [--choose LABEL] [--picture FILE.svg] [--html FILE]
//               [--trace FILE.json] [--log]
//   simhost validate [--module FILE] [--seed N] [--junit FILE] [--json FILE] [--only REGEX]
//                    [--timeout S] [--jobs N] [--from K] [--list [--json [FILE]]]
//   simhost session [--module FILE] [--replay SEQUENCE.json]
//   simhost diff A.json B.json [--html FILE]
//
// Without --module the Snugview module this build made is used (see default_module.h).
// Exit status: 0 clean, 1 a violation, a failure the module should not give, a crash or a
// failed check, 2 bad usage, a bad scene or a module that cannot be loaded. `diff`: 0 the same
// behaviour, 1 different, 2 a file that is not a session trace.
//
// `run`, `session` and every check of `validate` run the module in a child process (this
// program started again with a hidden first argument), so that a module that crashes, hangs or
// ends the process cannot take the program down or speak for it.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include <CLI/CLI.hpp>

#include "simhost/sequences/sequence_replay.h"
#include "simhost/session/basic_session.h"
#include "simhost/tool/default_module.h"
#include "simhost/tool/diff_command.h"
#include "simhost/tool/number_arguments.h"
#include "simhost/tool/run_command.h"
#include "simhost/tool/run_in_child.h"
#include "simhost/tool/validate_command.h"

namespace {

int RunBasicSession(const std::string& module, std::ostream& out, std::ostream& err) {
    simhost::SimHost host;
    if (!host.LoadModule(module)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    const simhost::SessionOutcome outcome = simhost::RunBasicSession(host);
    simhost::PrintSummary(host, outcome, out);
    return outcome.clean() ? 0 : 1;
}

} // namespace

// Nothing is caught here: in the children of `run`, `session` and `validate` the module runs in
// this process, and an exception it lets through must end the process as the crash it is, for
// the parent to report with its last words.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    if (argc > 1 && std::strcmp(argv[1], simhost_tool::kRunCheckArgument) == 0)
        return simhost_tool::RunCheckChild(argc, argv);
    // The child of `run` or `session`: the user's own arguments follow the channel.
    std::optional<std::string> sessionChannel;
    std::vector<char*> arguments(argv, argv + argc);
    if (argc > 2 && std::strcmp(argv[1], simhost_tool::kRunSessionArgument) == 0) {
        sessionChannel = argv[2];
        arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
    }

    const std::string program = simhost_tool::ProgramPath(argc > 0 ? argv[0] : nullptr);
    std::string module;
    CLI::App app{"The simulated host: runs a plug-in module of this protocol without the real "
                 "host, and validates one."};
    app.require_subcommand(1);
    // Paths begin with "/" on Linux and under Wine; they are never options.
    app.allow_windows_style_options(false);
    app.add_option("--module", module,
                   "the module file (default: the Snugview module this build made)")
        ->type_name("FILE");
    app.fallthrough();

    simhost_tool::RunOptions run;
    CLI::App* runCommand = app.add_subcommand(
        "run", "run a whole session on a scene file and show what a user would see");
    runCommand->add_option("scene", run.scene, "the scene file (JSON)")->required();
    runCommand->add_option("--choose", run.choose, "label of the menu item to choose")
        ->capture_default_str()
        ->type_name("LABEL");
    runCommand->add_option("--picture", run.picture, "write an SVG picture of the views")
        ->type_name("FILE.svg");
    runCommand->add_option("--html", run.html, "write an interactive HTML report of the session")
        ->type_name("FILE");
    runCommand
        ->add_option("--trace", run.trace, "write the session as JSON (calls, views, the fit)")
        ->type_name("FILE.json");
    runCommand->add_flag("--log", run.log, "print every host call");

    simhost_tool::ValidateOptions validate;
    std::string seedText;
    char defaultTimeout[16];
    std::snprintf(defaultTimeout, sizeof defaultTimeout, "%g", simhost::kDefaultMessageSeconds);
    std::string timeoutText = defaultTimeout;
    CLI::App* validateCommand = app.add_subcommand(
        "validate", "run the named checks against a module, each in its own process");
    CLI::Option* seedOption =
        validateCommand->add_option("--seed", seedText, "seed of the drawn documents")
            ->type_name("N");
    validateCommand->add_option("--junit", validate.junit, "write JUnit XML results")
        ->type_name("FILE");
    CLI::Option* jsonOption =
        validateCommand
            ->add_option("--json", validate.json,
                         "write JSON results; with --list, the list as JSON (on the output "
                         "without FILE)")
            ->expected(0, 1)
            ->type_name("FILE");
    validateCommand->add_option("--only", validate.only, "run only checks whose name matches")
        ->type_name("REGEX");
    validateCommand
        ->add_option("--timeout", timeoutText,
                     "the longest one message may take before its check is ended as hung")
        ->capture_default_str()
        ->type_name("S");
    validateCommand->add_flag("--list", validate.listOnly, "list the checks and stop");
    std::string jobsText = std::to_string(simhost_tool::DefaultJobs());
    validateCommand->add_option("--jobs", jobsText, "checks run at once, each in its own process")
        ->capture_default_str()
        ->type_name("N");
    std::string fromText = "1";
    validateCommand->add_option("--from", fromText, "start the fault sweeps at this host call")
        ->capture_default_str()
        ->type_name("K");

    CLI::App* sessionCommand = app.add_subcommand(
        "session", "start-up, notification, menu update and shut-down, with call counts");
    std::string replay;
    sessionCommand
        ->add_option("--replay", replay,
                     "run the message sequence of this file instead (as `validate` writes it "
                     "for a failing sequence/random)")
        ->type_name("SEQUENCE.json");

    simhost_tool::DiffOptions diff;
    CLI::App* diffCommand = app.add_subcommand(
        "diff", "compare two session traces (simhost run --trace): what the module did "
                "differently");
    diffCommand->add_option("a", diff.a, "the first trace")->required()->type_name("A.json");
    diffCommand->add_option("b", diff.b, "the second trace")->required()->type_name("B.json");
    diffCommand
        ->add_option("--html", diff.html,
                     "write the two sessions side by side, differing calls marked, as a page")
        ->type_name("FILE");

    try {
        app.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }

    // Traces are compared without running anything: no module is needed.
    if (diffCommand->parsed())
        return simhost_tool::DiffTraces(diff, std::cout, std::cerr);
    if (module.empty()) {
        module = simhost_tool::DefaultModulePath(program.c_str());
        if (module.empty()) {
            std::cerr << "simhost: no Snugview module next to the program or in the build; "
                         "name one with --module\n";
            return 2;
        }
    }
    // `run` and `session` run the module in a child process: this one again, with the channel.
    const auto inChild = [&](const simhost_tool::SessionWork& work) {
        if (sessionChannel)
            return simhost_tool::RunSessionAsChild(*sessionChannel, work);
        return simhost_tool::RunSessionInChild(
            program, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    };
    if (runCommand->parsed()) {
        run.module = module;
        return inChild([&](std::ostream& out, std::ostream& err) {
            return simhost_tool::RunSession(run, out, err);
        });
    }
    if (validateCommand->parsed()) {
        validate.program = program;
        validate.module = module;
        std::string error;
        const std::optional<double> seconds =
            simhost_tool::ReadSeconds("--timeout", timeoutText, 0.1, 3600, error);
        if (!seconds) {
            std::cerr << "simhost: " << error << "\n";
            return 2;
        }
        validate.messageSeconds = *seconds;
        validate.jsonGiven = jsonOption->count() != 0;
        const std::optional<uint64_t> jobs =
            simhost_tool::ReadWholeNumber("--jobs", jobsText, error);
        const std::optional<uint64_t> from =
            simhost_tool::ReadWholeNumber("--from", fromText, error);
        if (!jobs || !from || *jobs < 1 || *jobs > 256 || *from < 1) {
            std::cerr << "simhost: "
                      << (!error.empty() ? error
                          : !jobs || *jobs < 1 || *jobs > 256
                              ? "--jobs: expected a whole number from 1 to 256, found " + jobsText
                              : "--from: expected a host call number from 1, found " + fromText)
                      << "\n";
            return 2;
        }
        validate.jobs = static_cast<unsigned>(*jobs);
        validate.from = *from;
        if (seedOption->count() != 0) {
            validate.seed = simhost_tool::ReadWholeNumber("--seed", seedText, error);
            if (!validate.seed) {
                std::cerr << "simhost: " << error << "\n";
                return 2;
            }
        }
        return simhost_tool::Validate(validate, std::cout, std::cerr);
    }
    if (sessionCommand->parsed()) {
        return inChild([&](std::ostream& out, std::ostream& err) {
            if (!replay.empty())
                return simhost::ReplaySequence(module, replay, out, err);
            return RunBasicSession(module, out, err);
        });
    }
    return 2;
}
