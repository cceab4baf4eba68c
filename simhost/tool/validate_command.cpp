// simhost validate and the child side of each check.
#include "simhost/tool/validate_command.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>

#include "simhost/platform/parallel_work.h"
#include "simhost/text/number_text.h"
#include "simhost/text/printable_text.h"
#include "simhost/validator/check_catalogue.h"
#include "simhost/validator/check_pool.h"
#include "simhost/validator/check_runner.h"
#include "simhost/validator/console_report.h"
#include "simhost/validator/reports.h"
#include "simhost/validator/verdict.h"

namespace simhost_tool {

namespace {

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

// The folder as a full path, so that the file the checks write there is named where it is
// whichever folder the reader stands in; "" (the checks' default) when none is given.
std::string ReplayFolder(const std::string& given) {
    if (given.empty())
        return "";
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(given, error);
    return error ? given : folder.lexically_normal().string();
}

} // namespace

unsigned DefaultJobs() {
    return simhost::ProcessorCount();
}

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
    if (options.listOnly && options.json.empty() && options.jsonGiven) {
        simhost::WriteCheckList(checks, out);
        return 0;
    }
    if (options.listOnly && !options.json.empty()) {
        std::ofstream file(options.json, std::ios::binary | std::ios::trunc);
        simhost::WriteCheckList(checks, file);
        if (file.flush())
            return 0;
        err << "simhost: cannot write " << options.json << "\n";
        return 2;
    }
    if (options.jsonGiven && options.json.empty()) {
        err << "simhost: --json: a file is needed, but with --list\n";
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
    run.module = options.module;
    run.seed =
        options.seed
            ? *options.seed
            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
                  1000000007u;
    run.checks = checks;
    run.messageSeconds = options.messageSeconds;
    run.processSeconds = options.processSeconds;
    run.from = options.from;
    run.replayFolder = ReplayFolder(options.replayFolder);
    run.jobs = options.jobs;
    run.onResult = [&out](const simhost::CheckResult& check) {
        simhost::PrintCheckResult(check, out);
    };
    // A module that cannot be loaded would fail every check for one reason: say it once.
    const std::string unloadable = simhost::ProbeModuleLoad(run);
    if (!unloadable.empty()) {
        err << "simhost: " << simhost::PrintableText(unloadable) << "\n";
        return 2;
    }
    out << "Validating " << options.module << "\n"
        << "  seed " << run.seed
        << (options.seed ? "" : " (repeat with --seed " + std::to_string(run.seed) + ")") << ", "
        << simhost::CountOf(checks.size(), "check") << ", " << options.jobs
        << " at a time; a check ends when one message stands still for " << options.messageSeconds
        << " s\n";
    out.flush();

    const simhost::ValidationReport report = simhost::RunValidation(run);
    simhost::PrintRunEnd(report, out);
    bool written = true;
    if (!options.junit.empty())
        written = WriteFile(options.junit, report, simhost::WriteJUnitReport, err) && written;
    if (!options.json.empty())
        written = WriteFile(options.json, report, simhost::WriteJsonReport, err) && written;
    if (!written)
        return 2;
    return simhost::Passes(report) ? 0 : 1;
}

} // namespace simhost_tool
