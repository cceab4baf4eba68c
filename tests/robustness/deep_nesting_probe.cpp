// Finds the deepest chain of nested groups around a clipping path that the measuring survives
// on a thread with a given stack (default 1 MiB): each depth is tried in a child process, so
// that running out of stack ends only the child. Prints the deepest depth that survived.
//
//   deep_nesting_probe [stack bytes] [largest depth to try]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "snugview/snugview_plugin.h"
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
    std::_Exit(measured.left == -5 && host.liveLists == 0 ? 0 : 2);
}

bool Survives(size_t stackBytes, int32_t levels) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        Probe probe{levels};
        robustness::RunWithStack(stackBytes, MeasureChain, &probe);
        std::_Exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv) {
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
