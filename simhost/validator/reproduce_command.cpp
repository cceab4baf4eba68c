// Writing the command that reproduces a check.
#include "simhost/validator/reproduce_command.h"

#include <string_view>

#include "simhost/text/number_text.h"
#include "simhost/text/shell_text.h"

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

} // namespace

std::string ReproduceCommand(const ValidationOptions& options, const CheckResult& result) {
    std::string command = ShellQuoted(options.program) + " validate --module " +
                          ShellQuoted(options.module) + " --only " +
                          ShellQuoted(ExactPattern(result.name)) + " --seed " +
                          std::to_string(options.seed);
    if (result.firstFailingCall != 0)
        command += " --from " + std::to_string(result.firstFailingCall);
    if (options.messageSeconds != kDefaultMessageSeconds)
        command += " --timeout " + SecondsText(options.messageSeconds);
    if (options.processSeconds != kCheckProcessSeconds)
        command += " --time-limit " + SecondsText(options.processSeconds);
    if (!options.replayFolder.empty())
        command += " --replay-dir " + ShellQuoted(options.replayFolder);
    return command;
}

} // namespace simhost
