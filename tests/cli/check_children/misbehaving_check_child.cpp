// A check's child process that runs its check exactly as simhost's own child does, then breaks
// one of the two things the parent reads, so that each can be shown to count on its own:
//   crashes-after-its-end-line      the end line is written, then the process crashes
//   exits-without-its-end-line      every line but the end line is written, and the process
//                                   ends with the status of a check that passed
// Arguments: MODE, then what the runner gives every child: CHECK MODULE SEED FROM CHANNEL
// MESSAGE-SECONDS.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "simhost/isolation/child_channel.h"
#include "simhost/isolation/last_words.h"
#include "simhost/validator/check_runner.h"

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: misbehaving_check_child MODE CHECK MODULE SEED FROM CHANNEL "
                             "MESSAGE-SECONDS\n");
        return 2;
    }
    const std::string mode = argv[1];
    simhost::CheckOptions options;
    options.module = argv[3];
    options.seed = std::strtoull(argv[4], nullptr, 10);
    options.from = std::strtoull(argv[5], nullptr, 10);
    std::string error;
    if (!simhost::OpenChannelToParent(argv[6], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    simhost::LeaveLastWords(std::strtod(argv[7], nullptr));
    const bool keepEndLine = mode != "exits-without-its-end-line";
    const int status =
        simhost::RunCheckInThisProcess(argv[2], options, [keepEndLine](std::string_view line) {
            if (keepEndLine || !line.starts_with("end "))
                simhost::WriteToParent(line);
        });
    if (mode == "crashes-after-its-end-line") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    return status;
}
