// What the simulated host is doing at this moment: the message the module is handling, the
// last host call it made and the call a planned fault failed. Kept in lock-free atomics of
// plain values so that a crash handler, or a watchdog thread that finds one message taking too
// long, can read it without a lock or an allocation and say where the module stopped.
// The engine writes it as it works; isolation/ (the last words) reads it.
#pragma once

#include <atomic>
#include <cstdint>

namespace simhost {

struct FlightRecord {
    // Counts every message and every loading of the module's code begun, so that a watchdog can
    // tell one long message from many short ones.
    std::atomic<uint64_t> activities{0};
    // The message in progress (both null between messages). The texts are the host's own,
    // valid while the message lasts.
    std::atomic<const char*> caller{nullptr};
    std::atomic<const char*> selector{nullptr};
    std::atomic<bool> loading{false}; // the module's code is being loaded (its initialisers run)
    // The last host call the module made (0: none yet) and its operation's catalogue name, and
    // the number the first host call of the message in progress got or will get.
    std::atomic<uint64_t> lastCall{0};
    std::atomic<uint64_t> messageFirstCall{0};
    std::atomic<const char*> lastOperation{nullptr};
    // The host call a planned fault failed last (0: none) and its operation, and how many calls
    // were failed so: lastCall less this count is the calls the host answered as asked, by which
    // a watchdog tells a module that works on from one that retries a failing call.
    std::atomic<uint64_t> failedCall{0};
    std::atomic<const char*> failedOperation{nullptr};
    std::atomic<uint64_t> failedCalls{0};
    // Why the host itself ends the process, when it does (a call through a poisoned table):
    // written once, just before it ends it; empty otherwise.
    char stopReason[240] = {};

    void BeginMessage(const char* caller, const char* selector);
    void EndMessage();
    void BeginLoading();
    void EndLoading();
    void NoteCall(uint64_t sequence, const char* operation);
    void NoteFailedCall(uint64_t sequence, const char* operation);
    void Stop(const char* reason); // notes the stop reason (shortened to fit)
    void Reset();                  // a new host: no call made yet, nothing failed
};

// The process's one record; only one simulated host is active at a time.
FlightRecord& Flight();

} // namespace simhost
