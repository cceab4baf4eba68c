// A check's child process that runs its check exactly as simhost's own child does, then breaks
// one of the two things the parent reads, so that each can be shown to count on its own:
//   crashes-after-its-end-line      the end record is written, then the process crashes
//   exits-without-its-end-line      every record but the end record is written, and the
//                                   process ends with the status of a check that passed
//   exits-failing-after-a-pass      every record is written, the end record saying the check
//                                   passed, and the process ends with status 1
//   hangs-after-its-end-line        the end record is written, then the process never ends
//   warns-before-its-end-line       a warning record comes just before the end record; the
//                                   process ends as the check did (no check of simhost warns yet)
// Arguments: MODE, then what the runner gives every child (isolation/child_arguments.h).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "simhost/isolation/child_arguments.h"
#include "simhost/validator/check_runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    std::string error;
    const std::optional<simhost::ChildArguments> child =
        simhost::ReadChildArguments(arguments, 2, error);
    if (argc < 2 || !child) {
        std::fprintf(stderr, "usage: misbehaving_check_child MODE --child ...: %s\n",
                     error.c_str());
        return 2;
    }
    const std::string mode = argv[1];
    const bool keepEndRecord = mode != "exits-without-its-end-line";
    const bool warns = mode == "warns-before-its-end-line";
    const int status = simhost::ServeCheck(
        *child, [keepEndRecord, warns](simhost::RecordKind kind,
                                       std::initializer_list<std::string_view> fields) {
            const bool end = kind == simhost::RecordKind::CheckEnd;
            if (end && warns)
                simhost::WriteRecord(simhost::RecordKind::Warning, {"a warning from the child"});
            if (keepEndRecord || !end)
                simhost::WriteRecord(kind, fields);
        });
    if (mode == "crashes-after-its-end-line") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    while (mode == "hangs-after-its-end-line")
        std::this_thread::sleep_for(std::chrono::seconds(1));
    if (mode == "exits-failing-after-a-pass")
        return 1;
    return status;
}
