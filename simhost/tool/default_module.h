// Which module the program runs when --module is not given: the Snugview module this build
// made. Looked for next to the program and one folder up (an installed or copied pair), then
// at the path the build recorded.
#pragma once

#include <string>

namespace simhost_tool {

// The module's file, or "" when none of the places holds it.
std::string DefaultModulePath(const char* programPath);

// The path of the running program itself, for starting it again as a child.
std::string ProgramPath(const char* argv0);

} // namespace simhost_tool
