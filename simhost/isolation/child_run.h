// The one way simhost runs work in a child process (`run`, `session` and every check of
// `validate`): the child is started with the arguments of child_arguments.h, its channel and its
// output go to files without a name (so none is left behind however either process ends), and
// while it runs its records and every line of its output are handed on as they come, in the
// order they happened. The child is ended when it runs past its time limit, and it never
// outlives this process (child_side.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simhost/isolation/channel_record.h"
#include "simhost/isolation/child_process.h"
#include "simhost/isolation/last_words.h"

namespace simhost {

struct ChildTask {
    std::string program;
    std::vector<std::string> leading; // before the child's arguments: a test child's own
    std::string role;                 // ChildArguments::role
    std::vector<std::string> work;    // ChildArguments::work
    double messageSeconds = 0;        // the child's watchdog on one message; 0: none
    double processSeconds = 0;        // the child's whole run; 0: no limit
    bool keepInput = false;           // the child reads this process's standard input
};

struct ChildListener {
    // Each record of the child's own kinds, as it comes (last words are gathered in ChildEnd).
    std::function<void(const ChannelRecord&)> record;
    // Each line the child (the module, mostly) printed, without its line end, as it comes.
    std::function<void(const std::string&)> outputLine;
};

struct ChildEnd {
    ChildOutcome outcome;
    std::optional<LastWords> lastWords;
    std::vector<std::string> violationsSoFar; // as the host worded them
    // Ran past a time limit: its own watchdog's on one message, or the whole run's.
    bool hung() const;
    // What ended a child that did not end as its work does, in words (DescribeEarlyEnd).
    std::string Describe() const;
};

ChildEnd RunChild(const ChildTask& task, const ChildListener& listener);

} // namespace simhost
