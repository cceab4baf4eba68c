// Quoting a word of a command line for this platform's shell.
#include "simhost/text/shell_text.h"

#include <string_view>

namespace simhost {

namespace {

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

} // namespace simhost
