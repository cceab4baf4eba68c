// Starting a program as a child process: its standard output and error going to one file, and
// optionally a second file (the channel, child_channel.h) handed down to it. posix_spawn on
// Linux, CreateProcess on Windows, where every child is put in a job that the system ends with
// this process, however this process ends. (On Linux the child sees to that itself:
// child_side.h.)
#pragma once

#include <cstdint>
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

// A file with no name in the temporary folder, open for reading here and for appending by a
// child: the system removes it once neither process holds it, so none is ever left behind.
class UnnamedFile {
public:
    UnnamedFile();
    ~UnnamedFile();
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Up to size bytes from offset on; fewer at the end of what was written so far.
    size_t ReadAt(uint64_t offset, char* buffer, size_t size) const;
    // The handle a child inherits to write it; the parent drops its copy once the child holds
    // one (DropChildEnd), so that the file lives no longer than the two of them.
    intptr_t childEnd() const { return childEnd_; }
    void DropChildEnd();

private:
    intptr_t readEnd_ = -1;
    intptr_t childEnd_ = -1;
    std::string error_;
};

// A child process, ended (killed) and waited for when the object goes, if it has not ended.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program with the arguments, its standard output and error appended to output (a
    // child end: UnnamedFile::childEnd, or OpenOutputFile's), and channel (-1: none) handed
    // down: on Linux as descriptor kChannelDescriptor, on Windows as the same handle; with
    // keepInput, this process's standard input too (a child that reads what the user piped
    // in), else none on Linux. False with outcome() saying why when it cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               intptr_t output, intptr_t channel, bool keepInput = false);
    // Waits up to seconds for the child to end; true once it has.
    bool WaitFor(double seconds);
    // Ends the child at once (SIGKILL, TerminateProcess) and waits for it.
    void Kill();
    // How it ended; for a child killed by Kill, TimedOut with the reason given.
    const ChildOutcome& outcome() const { return outcome_; }
    // A child killed for running past its limit: "timed out after 3 s".
    void NoteTimedOut(double limitSeconds);
    // The child's process id (0 before it started).
    unsigned long processId() const { return processId_; }

private:
    void Finished(int status);
    ChildOutcome outcome_;
    intptr_t process_ = 0; // a pid on Linux, a process handle on Windows
    unsigned long processId_ = 0;
    bool running_ = false;
    double startedAt_ = 0;
};

// The number by which a child names the channel handed down (ChildProcess::Start).
std::string ChannelHandleName(intptr_t channel);
inline constexpr int kChannelDescriptor = 3;

// Runs a program to its end or the time limit (0: none), its output into a named file: for
// running simhost as a user does, in the command-line tests.
ChildOutcome RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, double timeoutSeconds);

// A number that differs between processes running at once, for naming temporary files.
unsigned long CurrentProcessId();

} // namespace simhost
