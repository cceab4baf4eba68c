// The command line's complaints about its words.
#include "simhost/tool/usage_errors.h"

#include <algorithm>

namespace simhost_tool {

namespace {

// Edits (insert, delete, replace) from one word to the other: a typing slip is one or two.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return "simhost --help tells what " + text + " do";
}

} // namespace

std::string UnknownSubcommand(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& subcommands) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // --module takes the next word; any other option before the subcommand takes none.
        if (word == "--module") {
            ++i;
            continue;
        }
        if (!word.empty() && word[0] == '-')
            continue;
        if (std::find(subcommands.begin(), subcommands.end(), word) != subcommands.end())
            return "";
        std::string nearest;
        size_t nearestEdits = 3; // more edits than this is another word, not a slip
        for (const std::string& name : subcommands) {
            const size_t edits = EditDistance(word, name);
            if (edits < nearestEdits) {
                nearest = name;
                nearestEdits = edits;
            }
        }
        return "simhost: no subcommand \"" + word + "\"" +
               (nearest.empty() ? "" : ": did you mean \"" + nearest + "\"?") + " (" +
               Listed(subcommands) + ")";
    }
    return "";
}

std::string NoSubcommand(const std::vector<std::string>& subcommands) {
    return "simhost: a subcommand is needed (" + Listed(subcommands) + ")";
}

std::string UsageLine(const CLI::App& command) {
    std::string usage = "simhost " + command.get_name() + " [OPTIONS]";
    for (const CLI::Option* positional :
         command.get_options([](const CLI::Option* option) { return option->get_positional(); }))
        usage += " " + positional->get_name();
    return usage;
}

std::string DescribeParseError(const CLI::ParseError& error, const CLI::App* command) {
    std::string what = error.what();
    // CLI11 names a missing argument "NAME is required"; the usage line shows where it goes.
    if (const size_t at = what.find(" is required"); at != std::string::npos && command != nullptr)
        return "simhost: " + what.substr(0, at) + ": missing (usage: " + UsageLine(*command) + ")";
    return "simhost: " + what;
}

std::string WordsNotTaken(const CLI::App& app, const CLI::App* command) {
    const std::vector<std::string> words = app.remaining(true);
    if (words.empty())
        return "";
    const std::string& word = words.front();
    const std::string help =
        command != nullptr ? "simhost " + command->get_name() + " --help" : "simhost --help";
    if (!word.empty() && word[0] == '-')
        return "simhost: " + word + ": not an option " +
               (command != nullptr ? "of " + command->get_name() : "of simhost") + " (" + help +
               " lists them)";
    return "simhost: \"" + word + "\": more than " +
           (command != nullptr ? command->get_name() : "simhost") +
           " takes (usage: " + (command != nullptr ? UsageLine(*command) : "simhost SUBCOMMAND") +
           ")";
}

} // namespace simhost_tool
