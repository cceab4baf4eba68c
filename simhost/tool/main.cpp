// simhost: runs the module through a session of the simulated host and shows what happened.
//
//   simhost session --module FILE [--quiet]
//
// Exit status 0 when the session was clean, 1 on any violation or broken balance, 2 on a usage
// or loading error.
#include <cstring>
#include <iostream>
#include <string>

#include "simhost/session.h"

namespace {

int Usage() {
    std::cerr << "usage: simhost session --module FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "session") != 0)
        return Usage();
    std::string module;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--module") == 0 && i + 1 < argc)
            module = argv[++i];
        else
            return Usage();
    }
    if (module.empty())
        return Usage();

    simhost::SimHost host;
    if (!host.LoadModule(module)) {
        std::cerr << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    const simhost::SessionOutcome outcome = simhost::RunBasicSession(host);
    simhost::PrintSummary(host, outcome, std::cout);
    return outcome.clean() ? 0 : 1;
}
