// Child processes with a time limit.
#include "simhost/isolation/child_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace simhost {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string TimedOutReason(double timeoutSeconds) {
    char text[64];
    std::snprintf(text, sizeof text, "timed out after %g s", timeoutSeconds);
    return text;
}

#ifdef _WIN32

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

#endif

} // namespace

#ifdef _WIN32

unsigned long CurrentProcessId() {
    return GetCurrentProcessId();
}

ChildOutcome RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, double timeoutSeconds) {
    ChildOutcome outcome;
    std::string commandLine = Quote(program);
    for (const std::string& argument : arguments)
        commandLine += " " + Quote(argument);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE output = CreateFileA(outputFile.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        outcome.reason = "cannot create " + outputFile;
        return outcome;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    Clock::time_point start;
    DWORD error = 0;
    for (outcome.startAttempts = 1;; ++outcome.startAttempts) {
        start = Clock::now();
        error = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                               nullptr, nullptr, &startup, &process)
                    ? 0
                    : GetLastError();
        if (error == 0 || !StartMayWorkLater(error) || outcome.startAttempts == kStartAttempts)
            break;
        Sleep(static_cast<DWORD>(400 * outcome.startAttempts)); // 0.4 s, then 0.8 s
    }
    CloseHandle(output);
    if (error != 0) {
        outcome.reason = "cannot start " + program + " (error " + std::to_string(error) + ", " +
                         std::to_string(outcome.startAttempts) +
                         (outcome.startAttempts == 1 ? " attempt)" : " attempts)");
        return outcome;
    }
    CloseHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(
        process.hProcess,
        timeoutSeconds > 0 ? static_cast<DWORD>(timeoutSeconds * 1000.0) : INFINITE);
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        outcome.end = ChildOutcome::End::TimedOut;
        outcome.reason = TimedOutReason(timeoutSeconds);
    } else {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        outcome.exitCode = static_cast<int>(code);
        // Exit codes from 0xC0000000 up are the exception that ended the process.
        if (code >= 0xC0000000u) {
            char text[64];
            std::snprintf(text, sizeof text, "crashed (exception 0x%08lX%s)",
                          static_cast<unsigned long>(code), ExceptionName(code));
            outcome.end = ChildOutcome::End::Crashed;
            outcome.reason = text;
        } else {
            outcome.end = ChildOutcome::End::Exited;
            outcome.reason = "exited with status " + std::to_string(code);
        }
    }
    outcome.seconds = SecondsSince(start);
    CloseHandle(process.hProcess);
    return outcome;
}

#else

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(getpid());
}

ChildOutcome RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, double timeoutSeconds) {
    ChildOutcome outcome;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const auto start = Clock::now();
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    outcome.startAttempts = 1;
    if (error != 0) {
        outcome.reason = "cannot start " + program + " (error " + std::to_string(error) + ")";
        return outcome;
    }
    int status = 0;
    for (auto pause = std::chrono::microseconds(200);;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0) {
            outcome.reason = "lost the child process";
            return outcome;
        }
        if (timeoutSeconds > 0 && SecondsSince(start) > timeoutSeconds) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            outcome.end = ChildOutcome::End::TimedOut;
            outcome.reason = TimedOutReason(timeoutSeconds);
            outcome.seconds = SecondsSince(start);
            return outcome;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    outcome.seconds = SecondsSince(start);
    if (WIFSIGNALED(status)) {
        outcome.end = ChildOutcome::End::Crashed;
        outcome.exitCode = WTERMSIG(status);
        outcome.reason = "crashed (signal " + std::to_string(outcome.exitCode) +
                         SignalName(outcome.exitCode) + ")";
    } else {
        outcome.end = ChildOutcome::End::Exited;
        outcome.exitCode = WEXITSTATUS(status);
        outcome.reason = "exited with status " + std::to_string(outcome.exitCode);
    }
    return outcome;
}

#endif

} // namespace simhost
