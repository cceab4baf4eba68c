// A session run in a child process, for `run` and `session`: the parent starts this program
// again to run it and relays what the child reports over its channel, so that a module that
// crashes, aborts or ends the process cannot take the program down, and its output cannot pass
// for the report.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace simhost_tool {

// The work of a session: writes its report to out and err and answers the exit status.
using SessionWork = std::function<int(std::ostream& out, std::ostream& err)>;

// The parent's side: runs `simhost <arguments>` as a child process that runs the session
// (RunSessionAsChild), then prints what it reported, what the module itself printed, and, when
// the child ended early, how and where. Answers the session's status, 1 for a session that
// ended early, 2 when the child could not be started.
int RunSessionInChild(const std::string& program, const std::vector<std::string>& arguments,
                      std::ostream& out, std::ostream& err);

// The child's side: runs the work in this process, reporting every line as soon as it is
// written over the channel file the parent named. The child's arguments begin with
// kRunSessionArgument and the channel.
inline constexpr const char* kRunSessionArgument = "--run-session";
int RunSessionAsChild(const std::string& channel, const SessionWork& work);

} // namespace simhost_tool
