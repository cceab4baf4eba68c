// What the command line says when it cannot act on the words it was given, every problem in
// one form, `simhost: WHAT: the problem`, naming what the user typed or the name the usage
// gives what is missing.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace simhost_tool {

// The word that stands where a subcommand goes (after the options before it), when it names
// none of these: `simhost: no subcommand "runn": did you mean "run"? ...`; "" when it names
// one, or when the words hold no subcommand at all and CLI11 is left to say so.
std::string UnknownSubcommand(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& subcommands);

// No subcommand at all.
std::string NoSubcommand(const std::vector<std::string>& subcommands);

// The subcommand's usage line, as its help begins: "simhost diff [OPTIONS] A.json B.json".
std::string UsageLine(const CLI::App& command);

// A parse error of CLI11 (a missing argument, a refused value) in the one form.
std::string DescribeParseError(const CLI::ParseError& error, const CLI::App* command);

// The first word the subcommand took no option or argument for, in the one form; "" when
// every word was taken.
std::string WordsNotTaken(const CLI::App& app, const CLI::App* command);

} // namespace simhost_tool
