// A session run in a child process, for `run` and `session`, through the one child contract
// (isolation/child_run.h): the parent starts this program again in the role kSessionRole with
// the user's own arguments, and shows what the child reports over its channel and what the
// module prints as it comes, so that a module that crashes, hangs, aborts or ends the process
// cannot take the program down, and its output cannot pass for the report.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "simhost/isolation/child_arguments.h"

namespace simhost_tool {

// A file the user asked for (--picture, --html, --trace), named by its option.
struct FileAsked {
    std::string option;
    std::string path;
};

// The limits of a session: one message (the child's watchdog), and the whole run.
struct SessionLimits {
    double messageSeconds = 0;
    double runSeconds = 0;
};

// What the work of a session tells of a file the user asked for: that it has begun one it writes
// as the session goes (whole false: should the session end early, the file holds what happened
// up to then), or that it has written one whole.
using FileWritten = std::function<void(const std::string& path, bool whole)>;
// The work of a session: writes its report to out and err and answers the exit status.
using SessionWork =
    std::function<int(std::ostream& out, std::ostream& err, const FileWritten& written)>;

// The exit status of a session that hung: a message ran past its limit, or the run past its.
inline constexpr int kHungSessionStatus = 3;

// The parent's side: runs `simhost <arguments>` as a child process that runs the session
// (ServeSession), showing what it reports and what the module prints as it comes; when the
// child ends early, how and where, the violations before that, and each file asked for that was
// not written, or was cut short. Answers the session's status, 1 for a session that ended early,
// kHungSessionStatus for one that hung, 2 when the child could not be started. With readsInput
// the child is handed this process's standard input (a scene piped in).
int RunSessionInChild(const std::string& program, const std::vector<std::string>& arguments,
                      const SessionLimits& limits, const std::vector<FileAsked>& files,
                      std::ostream& out, std::ostream& err, bool readsInput = false);

// The child's side: runs the work in this process, every line of its report sent to the parent
// as soon as it is written.
inline constexpr const char* kSessionRole = "run-session";
int ServeSession(const simhost::ChildArguments& child, const SessionWork& work);

} // namespace simhost_tool
