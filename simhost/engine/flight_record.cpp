// The host's flight record. Relaxed stores: the readers run on the same thread (a crash
// handler) or look only after the writer has stood still for seconds (the watchdog).
#include "simhost/engine/flight_record.h"

#include <cstdio>

namespace simhost {

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
} // namespace

void FlightRecord::BeginMessage(const char* messageCaller, const char* messageSelector) {
    messageFirstCall.store(lastCall.load(kRelaxed) + 1, kRelaxed);
    caller.store(messageCaller, kRelaxed);
    selector.store(messageSelector, kRelaxed);
    activities.fetch_add(1, kRelaxed);
}

void FlightRecord::EndMessage() {
    caller.store(nullptr, kRelaxed);
    selector.store(nullptr, kRelaxed);
}

void FlightRecord::BeginLoading() {
    loading.store(true, kRelaxed);
    activities.fetch_add(1, kRelaxed);
}

void FlightRecord::EndLoading() {
    loading.store(false, kRelaxed);
}

void FlightRecord::NoteCall(uint64_t sequence, const char* operation) {
    lastCall.store(sequence, kRelaxed);
    lastOperation.store(operation, kRelaxed);
}

void FlightRecord::NoteFailedCall(uint64_t sequence, const char* operation) {
    failedCall.store(sequence, kRelaxed);
    failedOperation.store(operation, kRelaxed);
    failedCalls.fetch_add(1, kRelaxed);
}

void FlightRecord::Stop(const char* reason) {
    std::snprintf(stopReason, sizeof stopReason, "%s", reason);
}

void FlightRecord::Reset() {
    stopReason[0] = '\0';
    EndMessage();
    EndLoading();
    NoteCall(0, nullptr);
    failedCall.store(0, kRelaxed);
    failedOperation.store(nullptr, kRelaxed);
    failedCalls.store(0, kRelaxed);
}

FlightRecord& Flight() {
    static FlightRecord record;
    return record;
}

} // namespace simhost
