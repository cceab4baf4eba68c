// Running the simhost program as a user does, and reading what it printed.
#pragma once

#include <string>
#include <vector>

#include "simhost/isolation/child_process.h"
#include "tests/support/scratch_files.h"

namespace cli_testing {

struct ProgramRun {
    simhost::ChildOutcome outcome;
    std::string output; // standard output and standard error together, lines ending in LF
    int status() const { return outcome.exitCode; }
};

// Runs simhost with these arguments; its output is kept in a file named after tag.
ProgramRun RunSimhost(const std::vector<std::string>& arguments, const std::string& tag,
                      double timeoutSeconds = 240);
// The same for another program (a shell that feeds simhost its input, say).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& tag, double timeoutSeconds = 240);

// Text that any console, XML or JSON reader takes: well-formed UTF-8 with no control character
// but tab and line end. The first offending byte's offset in where, when not.
bool IsCleanText(const std::string& text, size_t* where = nullptr);

// The parts that do not appear in output in the given order, one "missing, or out of order: "
// line each; "" when every part does.
std::string PartsOutOfOrder(const std::string& output, const std::vector<std::string>& parts);

using test_files::ReadWholeFile;
using test_files::ScratchPath;
using test_files::WriteWholeFile;

// The words of a command line as a shell would split it, quotes of either kind taken off.
std::vector<std::string> ShellWords(const std::string& line);

// In arguments and texts, {examples} stands for the bundled examples and {scratch} for the
// tests' scratch folder.
std::string ExpandPlaces(std::string text);

// The output's last line, without its line end.
std::string LastLine(const std::string& output);

} // namespace cli_testing
