// Child processes and the unnamed files they write.
#include "simhost/isolation/child_process.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "simhost/isolation/child_environment.h"
#include "simhost/isolation/steady_seconds.h"
#include "simhost/text/number_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace simhost {

namespace {

#ifdef _WIN32

HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

const char* ExceptionName(DWORD code) {
    switch (code) {
    case 0xC0000005:
        return ", access violation";
    case 0xC00000FD:
        return ", stack overflow";
    case 0xC0000094:
        return ", integer division by zero";
    case 0xC000001D:
        return ", illegal instruction";
    case 0xC0000409:
        return ", fast fail";
    default:
        return "";
    }
}

// The quoting rules of the C runtime's command-line parser.
std::string Quote(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

// CreateProcess fails with ERROR_INTERNAL_ERROR when the new process dies while the system sets
// it up, before any code of the program or of the libraries it imports has run; under Wine on a
// busy machine this happens now and then. Nothing of the program ran, so it is started again, a
// few times, after a pause.
bool StartMayWorkLater(DWORD error) {
    return error == ERROR_INTERNAL_ERROR;
}

constexpr int kStartAttempts = 3;

// Every child goes into this job, which the system ends, children and all, when the last
// handle to it closes: this process's, however this process ends.
HANDLE ChildrenJob() {
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made != nullptr)
            SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
        return made;
    }();
    return job;
}

std::atomic<unsigned> gFilesMade{0};

#else

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return ", segmentation fault";
    case SIGABRT:
        return ", abort";
    case SIGBUS:
        return ", bus error";
    case SIGFPE:
        return ", arithmetic error";
    case SIGILL:
        return ", illegal instruction";
    case SIGTRAP:
        return ", trap";
    case SIGKILL:
        return ", killed";
    default:
        return "";
    }
}

// Well above the standard streams and the channel's place in the child, so that handing a file
// down never lands on a descriptor that is already where it should go (which would keep its
// close-on-exec mark).
constexpr int kLowestOwnDescriptor = 10;

int MoveUp(int descriptor) {
    if (descriptor < 0)
        return descriptor;
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, kLowestOwnDescriptor);
    close(descriptor);
    return moved;
}

#endif

// The end of RunChildProcess on every system: the child, once started, waits to its end or the
// time limit (0: none), and is killed at the limit.
ChildOutcome WaitOrKill(ChildProcess& child, bool started, double timeoutSeconds) {
    if (started && !child.WaitFor(timeoutSeconds > 0 ? timeoutSeconds : 1e9)) {
        child.Kill();
        child.NoteTimedOut(timeoutSeconds);
    }
    return child.outcome();
}

} // namespace

#ifdef _WIN32

UnnamedFile::UnnamedFile() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("simhost-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++gFilesMade) + ".tmp"))
                                 .string();
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE reading = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (reading == INVALID_HANDLE_VALUE) {
        error_ =
            "cannot create " + path + " (Windows error " + std::to_string(GetLastError()) + ")";
        return;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE writing =
        CreateFileA(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE, kShareAll,
                    &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (writing == INVALID_HANDLE_VALUE) {
        error_ =
            "cannot open " + path + " again (Windows error " + std::to_string(GetLastError()) + ")";
        CloseHandle(reading);
        return;
    }
    readEnd_ = reinterpret_cast<intptr_t>(reading);
    childEnd_ = reinterpret_cast<intptr_t>(writing);
}

UnnamedFile::~UnnamedFile() {
    DropChildEnd();
    if (readEnd_ != -1)
        CloseHandle(AsHandle(readEnd_));
}

void UnnamedFile::DropChildEnd() {
    if (childEnd_ != -1)
        CloseHandle(AsHandle(childEnd_));
    childEnd_ = -1;
}

size_t UnnamedFile::ReadAt(uint64_t offset, char* buffer, size_t size) const {
    if (readEnd_ == -1)
        return 0;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    if (!ReadFile(AsHandle(readEnd_), buffer, static_cast<DWORD>(size), &read, &at))
        return 0;
    return read;
}

std::string ChannelHandleName(intptr_t channel) {
    return std::to_string(static_cast<uintptr_t>(channel));
}

unsigned long CurrentProcessId() {
    return GetCurrentProcessId();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         intptr_t output, intptr_t, bool) {
    std::string commandLine = Quote(program);
    for (const std::string& argument : arguments)
        commandLine += " " + Quote(argument);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = AsHandle(output);
    startup.hStdError = AsHandle(output);
    PROCESS_INFORMATION process{};
    DWORD error = 0;
    for (outcome_.startAttempts = 1;; ++outcome_.startAttempts) {
        startedAt_ = SteadySeconds();
        // Suspended until it is in the job, so that none of it runs outside.
        error = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)
                    ? 0
                    : GetLastError();
        if (error == 0 || !StartMayWorkLater(error) || outcome_.startAttempts == kStartAttempts)
            break;
        Sleep(static_cast<DWORD>(400 * outcome_.startAttempts)); // 0.4 s, then 0.8 s
    }
    if (error != 0) {
        outcome_.reason = "cannot start " + program + " (error " + std::to_string(error) + ", " +
                          std::to_string(outcome_.startAttempts) +
                          (outcome_.startAttempts == 1 ? " attempt)" : " attempts)");
        return false;
    }
    if (HANDLE job = ChildrenJob())
        AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    process_ = reinterpret_cast<intptr_t>(process.hProcess);
    processId_ = process.dwProcessId;
    running_ = true;
    return true;
}

bool ChildProcess::WaitFor(double seconds) {
    if (!running_)
        return true;
    const DWORD milliseconds = static_cast<DWORD>(std::max(1.0, seconds * 1000.0));
    if (WaitForSingleObject(AsHandle(process_), milliseconds) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    GetExitCodeProcess(AsHandle(process_), &code);
    Finished(static_cast<int>(code));
    return true;
}

void ChildProcess::Kill() {
    if (!running_)
        return;
    TerminateProcess(AsHandle(process_), 1);
    WaitForSingleObject(AsHandle(process_), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(AsHandle(process_), &code);
    Finished(static_cast<int>(code));
}

void ChildProcess::Finished(int status) {
    running_ = false;
    outcome_.seconds = SteadySeconds() - startedAt_;
    const auto code = static_cast<DWORD>(status);
    outcome_.exitCode = status;
    // Exit codes from 0xC0000000 up are the exception that ended the process.
    if (code >= 0xC0000000u) {
        char text[64];
        std::snprintf(text, sizeof text, "crashed (exception 0x%08lX%s)",
                      static_cast<unsigned long>(code), ExceptionName(code));
        outcome_.end = ChildOutcome::End::Crashed;
        outcome_.reason = text;
    } else {
        outcome_.end = ChildOutcome::End::Exited;
        outcome_.reason = "exited with status " + std::to_string(code);
    }
}

ChildProcess::~ChildProcess() {
    Kill();
    if (process_ != 0)
        CloseHandle(AsHandle(process_));
}

ChildOutcome RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, double timeoutSeconds) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE output = CreateFileA(outputFile.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        ChildOutcome outcome;
        outcome.reason = "cannot create " + outputFile;
        return outcome;
    }
    ChildProcess child;
    const bool started = child.Start(program, arguments, reinterpret_cast<intptr_t>(output), -1);
    CloseHandle(output);
    return WaitOrKill(child, started, timeoutSeconds);
}

#else

UnnamedFile::UnnamedFile() {
    const std::string folder = std::filesystem::temp_directory_path().string();
    int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // A file system without unnamed files: a named one, unnamed at once.
        std::string path = folder + "/simhost-XXXXXX";
        descriptor = mkostemp(path.data(), O_CLOEXEC);
        if (descriptor >= 0)
            unlink(path.c_str());
    }
    descriptor = MoveUp(descriptor);
    if (descriptor < 0 || fcntl(descriptor, F_SETFL, O_APPEND) != 0) {
        error_ = "cannot create a file in " + folder + ": " + std::strerror(errno);
        if (descriptor >= 0)
            close(descriptor);
        return;
    }
    // One open file: the child appends to it, this process reads it at offsets of its own.
    readEnd_ = descriptor;
    childEnd_ = descriptor;
}

UnnamedFile::~UnnamedFile() {
    if (readEnd_ >= 0)
        close(static_cast<int>(readEnd_));
}

void UnnamedFile::DropChildEnd() {
    // The child's end is this process's own descriptor, kept for reading.
}

size_t UnnamedFile::ReadAt(uint64_t offset, char* buffer, size_t size) const {
    if (readEnd_ < 0)
        return 0;
    for (;;) {
        const ssize_t read =
            pread(static_cast<int>(readEnd_), buffer, size, static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR)
            continue;
        return read > 0 ? static_cast<size_t>(read) : 0;
    }
}

std::string ChannelHandleName(intptr_t) {
    return std::to_string(kChannelDescriptor);
}

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(getpid());
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         intptr_t output, intptr_t channel, bool keepInput) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!keepInput)
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(output), 1);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(output), 2);
    if (channel >= 0)
        posix_spawn_file_actions_adddup2(&actions, static_cast<int>(channel), kChannelDescriptor);
    std::vector<std::string> parentEnvironment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        parentEnvironment.emplace_back(*variable);
    std::vector<std::string> environment = ChildEnvironment(parentEnvironment);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    startedAt_ = SteadySeconds();
    const int error =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    outcome_.startAttempts = 1;
    if (error != 0) {
        outcome_.reason = "cannot start " + program + " (error " + std::to_string(error) + ")";
        return false;
    }
    process_ = child;
    processId_ = static_cast<unsigned long>(child);
    running_ = true;
    return true;
}

bool ChildProcess::WaitFor(double seconds) {
    if (!running_)
        return true;
    const double until = SteadySeconds() + seconds;
    for (auto pause = std::chrono::microseconds(200);;) {
        int status = 0;
        const pid_t done = waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
        if (done == static_cast<pid_t>(process_)) {
            Finished(status);
            return true;
        }
        if (done < 0 && errno != EINTR) {
            running_ = false;
            outcome_.reason = "lost the child process";
            return true;
        }
        const double left = until - SteadySeconds();
        if (left <= 0)
            return false;
        std::this_thread::sleep_for(
            std::min(pause, std::chrono::microseconds(static_cast<int64_t>(left * 1e6) + 1)));
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

void ChildProcess::Kill() {
    if (!running_)
        return;
    kill(static_cast<pid_t>(process_), SIGKILL);
    int status = 0;
    while (waitpid(static_cast<pid_t>(process_), &status, 0) < 0 && errno == EINTR) {
    }
    Finished(status);
}

void ChildProcess::Finished(int status) {
    running_ = false;
    outcome_.seconds = SteadySeconds() - startedAt_;
    if (WIFSIGNALED(status)) {
        outcome_.end = ChildOutcome::End::Crashed;
        outcome_.exitCode = WTERMSIG(status);
        outcome_.reason = "crashed (signal " + std::to_string(outcome_.exitCode) +
                          SignalName(outcome_.exitCode) + ")";
    } else {
        outcome_.end = ChildOutcome::End::Exited;
        outcome_.exitCode = WEXITSTATUS(status);
        outcome_.reason = "exited with status " + std::to_string(outcome_.exitCode);
    }
}

ChildProcess::~ChildProcess() {
    Kill();
}

ChildOutcome RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, double timeoutSeconds) {
    const int output =
        MoveUp(open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (output < 0) {
        ChildOutcome outcome;
        outcome.reason = "cannot create " + outputFile + ": " + std::strerror(errno);
        return outcome;
    }
    ChildProcess child;
    const bool started = child.Start(program, arguments, output, -1);
    close(output);
    return WaitOrKill(child, started, timeoutSeconds);
}

#endif

void ChildProcess::NoteTimedOut(double limitSeconds) {
    outcome_.end = ChildOutcome::End::TimedOut;
    outcome_.reason = "timed out after " + SecondsText(limitSeconds) + " s";
}

} // namespace simhost
