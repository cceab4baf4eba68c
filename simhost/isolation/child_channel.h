// The channel from a child process back to its parent: a file that the parent names and only
// simhost's own code in the child writes. The module shares the child's standard output and
// error, so nothing it prints there can pass for a result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace simhost {

// ----- the child's side
// Opens (creating or emptying) the file; false with a reason in error when it cannot.
bool OpenChannelToParent(const std::string& path, std::string& error);
// One line, written at once with a single system call: it survives a crash, a kill or the
// module ending the process. Allocates nothing, so a crash handler may call it.
void WriteToParent(std::string_view line);

// ----- the parent's side
// The lines the child wrote, without their line ends; empty when there is no such file.
std::vector<std::string> ReadChannelLines(const std::string& path);

} // namespace simhost
