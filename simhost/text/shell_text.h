// Words of a command line printed for a user to run: quoted for this platform's shell.
#pragma once

#include <string>

namespace simhost {

// One word of a command line, quoted where this platform's shell would otherwise split or change
// it, so that a printed command runs as printed.
std::string ShellQuoted(const std::string& word);

} // namespace simhost
