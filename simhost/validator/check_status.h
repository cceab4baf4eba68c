// How a check ended, as every report of the validator names it.
#pragma once

namespace simhost {

enum class CheckStatus {
    Passed,
    Warning, // passed, with something the reader should know
    Skipped, // did not apply to the module, or exercised nothing
    Failed,  // found a rule broken
    Crashed, // its process ended early: a signal, an abort, the module ending the process
    Hung,    // a message, or the whole process, ran past its time limit
};

// "passed", "warning", "skipped", "failed", "crashed", "hung".
const char* StatusName(CheckStatus status);

// Passed, with or without warnings.
bool IsPassing(CheckStatus status);

// Failed, crashed or hung: the module broke something.
bool IsFailing(CheckStatus status);

} // namespace simhost
