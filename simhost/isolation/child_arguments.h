// The arguments every child process of simhost gets, built by the parent and read by the child
// here alone (simhost's own children and the test children alike):
//   PROGRAM [LEADING...] --child ROLE CHANNEL PARENT-ID MESSAGE-SECONDS [WORK...]
// ROLE says what the child does ("run-session", "run-check"), CHANNEL names the handle of the
// channel handed down, PARENT-ID is the parent's process id (the child ends itself when it
// finds another parent: child_side.h), MESSAGE-SECONDS the watchdog's limit on one message (0:
// none), and WORK the role's own arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace simhost {

inline constexpr const char* kChildArgument = "--child";

struct ChildArguments {
    std::string role;
    std::string channel;
    unsigned long parentId = 0;
    double messageSeconds = 0;
    std::vector<std::string> work;

    std::vector<std::string> List() const; // from --child on
};

// The child's arguments, read from arguments[first] on (which must be --child); nullopt with a
// reason in error when they are not such arguments.
std::optional<ChildArguments> ReadChildArguments(const std::vector<std::string>& arguments,
                                                 size_t first, std::string& error);

// Whether arguments[first] begins a child's arguments.
bool IsChildInvocation(int argc, char** argv, int first);

} // namespace simhost
