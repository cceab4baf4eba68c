// simhost validate and the child side of each check.
#include "simhost/tool/validate_command.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>

#include "simhost/isolation/child_channel.h"
#include "simhost/isolation/last_words.h"
#include "simhost/text/printable_text.h"
#include "simhost/validator/check_runner.h"
#include "simhost/validator/reports.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace simhost_tool {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

const char* StatusWord(const simhost::CheckResult& check) {
    if (check.passed)
        return "  pass  ";
    return check.skippedBecause.empty() ? "  FAIL  " : "  skip  ";
}

void PrintResult(const simhost::CheckResult& check, std::ostream& out) {
    out << StatusWord(check) << check.name << "  (" << Seconds(check.seconds)
        << (check.faultsFired != 0 ? ", " + std::to_string(check.faultsFired) + " faults fired"
                                   : std::string())
        << ")\n";
    for (const std::string& problem : check.problems)
        out << "          " << problem << "\n";
    if (!check.skippedBecause.empty())
        out << "          skipped: " << check.skippedBecause << "\n";
    out.flush();
}

bool WriteFile(const std::string& path, const simhost::ValidationReport& report,
               void (*write)(const simhost::ValidationReport&, std::ostream&), std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        write(report, file);
        if (file.flush())
            return true;
    }
    err << "simhost: cannot write " << path << "\n";
    return false;
}

bool Writable(const std::string& path, std::ostream& err) {
    if (path.empty())
        return true;
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    if (probe)
        return true;
    err << "simhost: cannot write " << path << "\n";
    return false;
}

} // namespace

int Validate(const ValidateOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<const simhost::ValidatorCheck*> checks;
    try {
        const std::regex pattern(options.only.empty() ? std::string(".*") : options.only);
        for (const simhost::ValidatorCheck& check : simhost::ValidatorChecks()) {
            if (std::regex_search(check.name, pattern))
                checks.push_back(&check);
        }
    } catch (const std::regex_error& error) {
        err << "simhost: --only: not a regular expression: " << options.only << "\n";
        return 2;
    }
    if (checks.empty()) {
        err << "simhost: no check matches --only " << options.only << "\n";
        return 2;
    }
    if (options.listOnly) {
        for (const simhost::ValidatorCheck* check : checks)
            out << check->name << "  " << check->description << "\n";
        return 0;
    }
    if (!Writable(options.junit, err) || !Writable(options.json, err))
        return 2;

    simhost::ValidationOptions run;
    run.program = options.program;
    run.childArguments = {kRunCheckArgument};
    run.module = options.module;
    run.seed =
        options.seed
            ? *options.seed
            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
                  1000000007u;
    run.checks = checks;
    run.messageSeconds = options.messageSeconds;
    run.onResult = [&out](const simhost::CheckResult& check) { PrintResult(check, out); };
    // A module that cannot be loaded would fail every check for one reason: say it once.
    const std::string unloadable = simhost::ProbeModuleLoad(run);
    if (!unloadable.empty()) {
        err << "simhost: " << simhost::PrintableText(unloadable) << "\n";
        return 2;
    }
    out << "Validating " << options.module << "\n"
        << "  seed " << run.seed
        << (options.seed ? "" : " (repeat with --seed " + std::to_string(run.seed) + ")") << ", "
        << checks.size() << " checks; a check ends when one message takes over "
        << options.messageSeconds << " s\n";
    out.flush();

    const simhost::ValidationReport report = simhost::RunValidation(run);
    const size_t failed = report.failures();
    const size_t skipped = report.skips();
    out << report.checks.size() << " checks: " << report.checks.size() - failed - skipped
        << " passed, " << failed << " failed, " << skipped << " skipped; " << report.faultsFired()
        << " faults fired; " << Seconds(report.seconds) << "\n";
    for (const simhost::CheckResult& check : report.checks) {
        if (!check.passed && check.skippedBecause.empty())
            out << "  failed: " << check.name << "\n";
    }
    bool written = true;
    if (!options.junit.empty())
        written = WriteFile(options.junit, report, simhost::WriteJUnitReport, err) && written;
    if (!options.json.empty())
        written = WriteFile(options.json, report, simhost::WriteJsonReport, err) && written;
    if (!written)
        return 2;
    return failed == 0 ? 0 : 1;
}

int RunCheckChild(int argc, char** argv) {
#ifdef _WIN32
    // A crash must end this process at once, without a dialog or a debugger waiting for a user.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#endif
    if (argc != 8) {
        std::cerr << "usage: simhost " << kRunCheckArgument
                  << " CHECK MODULE SEED FROM CHANNEL MESSAGE-SECONDS\n";
        return 2;
    }
    simhost::CheckOptions options;
    options.module = argv[3];
    options.seed = std::strtoull(argv[4], nullptr, 10);
    options.from = std::strtoull(argv[5], nullptr, 10);
    std::string error;
    if (!simhost::OpenChannelToParent(argv[6], error)) {
        std::cerr << "simhost: " << error << "\n";
        return 2;
    }
    simhost::LeaveLastWords(std::strtod(argv[7], nullptr));
    return simhost::RunCheckInThisProcess(argv[2], options, simhost::WriteToParent);
}

} // namespace simhost_tool
