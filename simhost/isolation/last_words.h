// How a child process that runs a module tells its parent where the module stopped when the
// process ends early: a crash (a signal, an exception, abort), the module ending the process
// in the middle of a message, a sanitizer's verdict, or a message that takes too long. The
// child writes the host's flight record (the message in progress, the last host call, the call
// failed on purpose) to the parent's channel as one "last-words" line; the parent reads it back
// and says it in words. They travel as a LastWords record, then a ViolationSoFar record for each
// violation the host saw before the end (channel_record.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simhost/isolation/channel_record.h"
#include "simhost/isolation/child_process.h"

namespace simhost {
// How a process ended that the strict host ended itself (a call through a poisoned table): this
// word, a space, then the reason.
inline constexpr const char* kStoppedByHost = "stopped";
// What follows the signal or exception code when the crash touched the code of an unloaded
// load of the module (a stale code pointer), then the load's number.
inline constexpr const char* kStaleCodeNote =
    "at a stale code pointer into the unloaded code of load ";

// ----- the child's side (last_words_write.cpp)
// From now on, every early end of this process leaves its last words on the channel (which
// must be open). With hangSeconds > 0, a watchdog thread also ends the process, with status
// kHungStatus, when one message (or the loading of the module) has lasted that long.
void LeaveLastWords(double hangSeconds);
inline constexpr int kHungStatus = 124;

// ----- the parent's side (last_words_read.cpp)
struct LastWords {
    std::string how;     // "signal 11", "abort", "exception 0xC0000005", "exit", "sanitizer",
                         // "hung 5000" (the limit in milliseconds), "stopped REASON"; a crash
                         // in the code of an unloaded load says so after the signal or code
    std::string message; // "AI Menu / AI Go"; "" between messages
    bool loading = false;
    uint64_t lastCall = 0;
    std::string lastOperation;
    uint64_t messageFirstCall = 0; // the number the message's first host call got or would get
    uint64_t failedCall = 0;
    std::string failedOperation;
};

// The last words a record carries, if it is such a record.
std::optional<LastWords> ParseLastWords(const ChannelRecord& record);

// What ended the child, in words: "crashed (signal 11, segmentation fault) while the module
// handled AI Notifier / AI Notify; its last host call was #14 NotifierAdd".
std::string DescribeEarlyEnd(const ChildOutcome& outcome, const std::optional<LastWords>& words);

} // namespace simhost
