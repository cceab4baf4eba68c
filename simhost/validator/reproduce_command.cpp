// Writing the command that reproduces a check.
#include "simhost/validator/reproduce_command.h"

#include <cstdio>
#include <string_view>

namespace simhost {

namespace {

// The check's name as a pattern that matches it alone.
std::string ExactPattern(const std::string& name) {
    std::string pattern = "^";
    for (char c : name) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

bool NeedsQuotes(const std::string& word) {
    if (word.empty())
        return true;
    for (char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') ||
                           std::string_view("-_./:=,+@%").find(c) != std::string_view::npos;
        if (!plain)
            return true;
    }
    return false;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

} // namespace

#ifdef _WIN32
// cmd.exe and PowerShell both keep a double-quoted word whole; neither a check's name nor a
// Windows path can hold '"'.
std::string ShellQuoted(const std::string& word) {
    return NeedsQuotes(word) ? "\"" + word + "\"" : word;
}
#else
// A POSIX shell takes everything between single quotes as it is, but a single quote itself.
std::string ShellQuoted(const std::string& word) {
    if (!NeedsQuotes(word))
        return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
#endif

std::string ReproduceCommand(const ValidationOptions& options, const CheckResult& result) {
    std::string command = ShellQuoted(options.program) + " validate --module " +
                          ShellQuoted(options.module) + " --only " +
                          ShellQuoted(ExactPattern(result.name)) + " --seed " +
                          std::to_string(options.seed);
    if (result.firstFailingCall != 0)
        command += " --from " + std::to_string(result.firstFailingCall);
    if (options.messageSeconds != kDefaultMessageSeconds)
        command += " --timeout " + Seconds(options.messageSeconds);
    return command;
}

} // namespace simhost
