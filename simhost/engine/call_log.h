// The host's record of everything the module asked of it: every host call with its arguments and
// result, every message sent to PluginMain, and the protocol violations noticed on the way.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/abi_types.h"
#include "simhost/engine/call_value.h"

namespace simhost {

struct CallRecord {
    uint64_t sequence;     // 1 for the first host call of the session; counts every call
    std::string suite;     // "" for the basic suite
    std::string operation; // catalogue name, or "entry N" for a trapped entry
    std::string arguments; // readable form: what was passed, then "-> " what the host wrote;
                           // empty unless the log keeps its records
    Result result;
    bool injected; // the result comes from a planned fault
    // Empty unless the log keeps its records or has a listener:
    CallValues passed;  // as the module passed them, read before the host wrote anything
    CallValues written; // what the host wrote back (nothing when it wrote nothing)
};

struct MessageRecord {
    std::string caller;
    std::string selector;
    Result result;
    uint64_t firstCall;       // sequence number the next host call would get when the message began
    uint64_t failedCalls = 0; // host calls made during the message that answered a failure
};

// A message the module answered with a failure although no host call it made while handling it
// failed. The module passes on the host's failures; for start-up, shut-down, notifications,
// menu updates and commands, unload and reload it has none of its own to give (whatever it
// answers to a message it does not handle is not judged).
bool FailedWithoutCause(const MessageRecord& message);

// Takes the session as it happens: each message as it begins and as it ends, each host call
// with its values as it is made. What a listener writes (the session trace) then neither waits
// for the end of the session nor needs the log to hold every call.
class CallLogListener {
public:
    // A message that ends with an exception out of PluginMain never ends here: the next one
    // begins instead.
    virtual void MessageBegun(const char* caller, const char* selector, uint64_t firstCall) = 0;
    virtual void CallMade(const CallRecord& call) = 0;
    virtual void MessageEnded(const MessageRecord& message) = 0;

protected:
    ~CallLogListener() = default;
};

class CallLog {
public:
    // Detailed records cost time; benchmarks turn them off. Counts and violations are kept
    // either way.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Listeners are given every call with its values whether or not the log keeps them.
    void AddListener(CallLogListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(CallLogListener* listener);
    // Whether a call's values are wanted: the log keeps them or a listener takes them.
    bool detailed() const { return enabled_ || !listeners_.empty(); }

    const std::vector<CallRecord>& calls() const { return calls_; }
    const std::vector<MessageRecord>& messages() const { return messages_; }
    const std::vector<std::string>& violations() const { return violations_; }
    // For each violation, the sequence number of the host call that was being made when it was
    // seen; 0 when it was seen outside any host call.
    const std::vector<uint64_t>& violationCalls() const { return violationCalls_; }
    // Each operation called since the last Clear, with how many times.
    std::map<std::string, uint64_t> callsPerOperation() const;

    uint64_t totalCalls() const { return sequence_; }
    uint64_t failedCalls() const { return failedCalls_; } // calls that answered nonzero
    uint64_t CountOf(const std::string& operation) const;
    // Detailed records of one operation, in call order.
    std::vector<CallRecord> CallsOf(const std::string& operation) const;

    // Forgets the records, counts and violations (not the enabled switch). The session call
    // counter that faults.h's whole-session fault uses is NOT reset.
    void Clear();

    // Used by the host itself.
    uint64_t NextSequence() { return callInProgress_ = ++sequence_; }
    // A call with its details, counted under record.operation.
    void Record(CallRecord record);
    // The same for a host call whose operation's name is static text: counted by the text's
    // address, without reading the name (a host call makes this once or more per object).
    void Record(const char* operation, CallRecord record);
    // A host call whose details nobody wants (!detailed()): only counted.
    void RecordUndetailed(const char* operation, Result result);
    void BeginMessage(const char* caller, const char* selector, uint64_t firstCall);
    void RecordMessage(MessageRecord record);
    void RecordViolation(std::string what);

private:
    // The number under which an operation is counted, given a new one when first met.
    size_t OperationNumber(const std::string& operation);
    size_t OperationNumber(const char* operation);
    void Count(size_t operationNumber, Result result);
    // Counts the call, hands it to the listeners and keeps it when the log is enabled.
    void Keep(size_t operationNumber, CallRecord record);

    bool enabled_ = true;
    uint64_t sequence_ = 0;
    uint64_t failedCalls_ = 0;
    std::vector<CallRecord> calls_;
    std::vector<MessageRecord> messages_;
    std::vector<std::string> violations_;
    std::vector<uint64_t> violationCalls_;
    uint64_t callInProgress_ = 0;
    // Calls per operation, by the operation's number; the names in the same order.
    std::vector<uint64_t> perOperation_;
    std::vector<std::string> operationNames_;
    std::unordered_map<std::string, size_t> numberByName_;
    std::unordered_map<const char*, size_t> numberByAddress_;
    std::vector<CallLogListener*> listeners_;
};

// "0x53214664 'S!Fd'" for four printable letters, plain decimal otherwise.
std::string FormatResult(Result code);

} // namespace simhost
