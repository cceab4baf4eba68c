// Starting a program as a child process with a time limit (0: none), its output (standard
// output and standard error together) going to a file. posix_spawn on Linux, CreateProcess on
// Windows.
#pragma once

#include <string>
#include <vector>

namespace simhost {

struct ChildOutcome {
    enum class End { Exited, Crashed, TimedOut, NotStarted };
    End end = End::NotStarted;
    int exitCode = 0; // Exited: the status; Crashed: the signal or exception code
    // readable: "exited with status 1", "crashed (signal 11, segmentation fault)", ...
    std::string reason;
    double seconds = 0;
    // How many times the program was started: more than 1 when the system failed a start in a
    // way that may pass (Windows only); the last attempt is the one the rest describes.
    int startAttempts = 0;
};

ChildOutcome RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, double timeoutSeconds);

// A number that differs between processes running at once, for naming temporary files.
unsigned long CurrentProcessId();

} // namespace simhost
