// Finds the deepest chain of nested groups around a clipping path that the measuring survives
// on a thread with a given stack (default 1 MiB): each depth is tried in a child process, so
// that running out of stack ends only the child (natively a fork; on Windows, and under Wine,
// this program started again with --child). Prints the deepest depth that survived.
//
//   deep_nesting_probe [stack bytes] [largest depth to try]
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "snugview/snugview_plugin.h"
#include "tests/robustness/stack_thread.h"
#include "tests/robustness/tree_host.h"

namespace {

struct Probe {
    int32_t levels;
};

void MeasureChain(void* argument) {
    const auto* probe = static_cast<Probe*>(argument);
    robustness::TreeHost host;
    host.tracing = false;
    const int32_t outer = robustness::BuildClippedChain(host, probe->levels);
    snugview::SnugviewPlugin plugin(nullptr);
    const RealRect measured = plugin.MeasureGroup(host.HandleOf(outer), 0);
    std::fflush(stdout);
    std::_Exit(measured.left == -5 && host.liveLists == 0 ? 0 : 2);
}

// In the child: measures the chain on a thread with the given stack and never returns; exit code
// 0 when it was measured right, anything else when not (a stack overflow ends the process).
[[noreturn]] void MeasureInChild(size_t stackBytes, int32_t levels) {
    Probe probe{levels};
    robustness::RunWithStack(stackBytes, MeasureChain, &probe);
    std::_Exit(3);
}

#ifdef _WIN32
bool Survives(size_t stackBytes, int32_t levels) {
    std::fflush(stdout);
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        std::fprintf(stderr, "cannot find this program's own file\n");
        std::exit(1);
    }
    std::string command = "\"" + std::string(self) + "\" --child " + std::to_string(stackBytes) +
                          " " + std::to_string(levels);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start a child (error %lu)\n", GetLastError());
        std::exit(1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}
#else
bool Survives(size_t stackBytes, int32_t levels) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
        MeasureInChild(stackBytes, levels);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
#ifdef _WIN32
        // A stack overflow ends the child quietly: no error box, no debugger started.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#endif
        MeasureInChild(std::strtoull(argv[2], nullptr, 0), std::atoi(argv[3]));
    }
    const size_t stackBytes = argc > 1 ? std::strtoull(argv[1], nullptr, 0) : size_t{1} << 20;
    const int32_t largest = argc > 2 ? std::atoi(argv[2]) : 1'000'000;
    if (!Survives(stackBytes, 1)) {
        std::printf("a single clipping group fails on a %zu-byte stack\n", stackBytes);
        return 1;
    }
    if (Survives(stackBytes, largest)) {
        std::printf("stack %zu bytes: survives %d levels (the largest tried)\n", stackBytes,
                    largest);
        return 0;
    }
    int32_t good = 1;
    int32_t bad = largest;
    while (bad - good > 1) {
        const int32_t middle = good + (bad - good) / 2;
        (Survives(stackBytes, middle) ? good : bad) = middle;
    }
    std::printf("stack %zu bytes: deepest chain survived %d levels (fails at %d)\n", stackBytes,
                good, bad);
    return 0;
}
