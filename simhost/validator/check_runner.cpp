// Running the checks in child processes, and the child's side of it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "simhost/validator/check_runner.h"
#include "simhost/validator/child_process.h"

namespace simhost {

namespace {

// The lines a child writes: "at N" before each sweep run, then "problem: ...", "note: ...",
// "fired N", and "end pass" or "end fail" once the check is over. Anything else is output of
// the module or of a sanitizer, kept to explain a crash.
struct ChildLines {
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    uint64_t fired = 0;
    uint64_t lastRun = 0; // the host call the last sweep run failed; 0: none
    bool ended = false;
    std::vector<std::string> other;
};

ChildLines ReadChildLines(const std::string& path) {
    ChildLines lines;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (starts("at "))
            lines.lastRun = std::strtoull(line.c_str() + 3, nullptr, 10);
        else if (starts("problem: "))
            lines.problems.push_back(line.substr(9));
        else if (starts("note: "))
            lines.notes.push_back(line.substr(6));
        else if (starts("fired "))
            lines.fired += std::strtoull(line.c_str() + 6, nullptr, 10);
        else if (line == "end pass" || line == "end fail")
            lines.ended = true;
        else if (!line.empty())
            lines.other.push_back(line);
    }
    return lines;
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

constexpr int kMaxSweepResumes = 5;
constexpr size_t kOutputLinesShown = 12;

CheckResult RunOneCheck(const ValidationOptions& options, const ValidatorCheck& check,
                        size_t index) {
    CheckResult result;
    result.name = check.name;
    result.description = check.description;
    const std::filesystem::path output = std::filesystem::temp_directory_path() /
                                         ("simhost-validate-" + std::to_string(CurrentProcessId()) +
                                          "-" + std::to_string(index) + ".out");
    uint64_t from = 1;
    for (int resumes = 0;; ++resumes) {
        std::vector<std::string> arguments = options.childArguments;
        arguments.insert(arguments.end(), {check.name, options.module, std::to_string(options.seed),
                                           std::to_string(from)});
        const ChildOutcome outcome =
            RunChildProcess(options.program, arguments, output.string(), options.timeoutSeconds);
        result.seconds += outcome.seconds;
        const ChildLines lines = ReadChildLines(output.string());
        result.problems.insert(result.problems.end(), lines.problems.begin(), lines.problems.end());
        result.notes.insert(result.notes.end(), lines.notes.begin(), lines.notes.end());
        result.faultsFired += lines.fired;
        if (lines.ended && outcome.end == ChildOutcome::End::Exited)
            break;
        // A sanitizer or a runtime check that ends the process with a status is a crash too.
        std::string problem = outcome.end == ChildOutcome::End::Exited
                                  ? "crashed: " + outcome.reason + " before the check ended"
                                  : outcome.reason;
        if (check.sweep && lines.lastRun != 0)
            problem += " while host call " + std::to_string(lines.lastRun) + " failed";
        result.problems.push_back(problem);
        const size_t shownFrom =
            lines.other.size() > kOutputLinesShown ? lines.other.size() - kOutputLinesShown : 0;
        for (size_t i = shownFrom; i < lines.other.size(); ++i)
            result.problems.push_back("  output: " + lines.other[i]);
        // A sweep goes on past the call that crashed it, so that one crash hides nothing else.
        if (!check.sweep || lines.lastRun == 0 || outcome.end == ChildOutcome::End::NotStarted ||
            resumes >= kMaxSweepResumes)
            break;
        from = lines.lastRun + 1;
    }
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    result.passed = result.problems.empty();
    return result;
}

} // namespace

size_t ValidationReport::failures() const {
    size_t failed = 0;
    for (const CheckResult& check : checks)
        failed += check.passed ? 0 : 1;
    return failed;
}

uint64_t ValidationReport::faultsFired() const {
    uint64_t fired = 0;
    for (const CheckResult& check : checks)
        fired += check.faultsFired;
    return fired;
}

ValidationReport RunValidation(const ValidationOptions& options) {
    ValidationReport report;
    report.module = options.module;
    report.seed = options.seed;
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < options.checks.size(); ++i) {
        report.checks.push_back(RunOneCheck(options, *options.checks[i], i));
        if (options.onResult)
            options.onResult(report.checks.back());
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

int RunCheckInThisProcess(const std::string& name, const CheckOptions& options, std::ostream& out) {
    const ValidatorCheck* check = FindValidatorCheck(name);
    if (check == nullptr) {
        out << "problem: no check named " << name << "\nend fail" << std::endl;
        return 2;
    }
    // Each sweep run is announced before it starts, and flushed, so that the parent learns which
    // run a crash came from.
    const CheckFindings findings =
        check->run(options, [&out](uint64_t n) { out << "at " << n << std::endl; });
    for (const std::string& problem : findings.problems)
        out << "problem: " << OneLine(problem) << "\n";
    for (const std::string& note : findings.notes)
        out << "note: " << OneLine(note) << "\n";
    out << "fired " << findings.faultsFired << "\n";
    out << (findings.problems.empty() ? "end pass" : "end fail") << std::endl;
    return findings.problems.empty() ? 0 : 1;
}

} // namespace simhost
