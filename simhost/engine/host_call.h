// One call of a host operation as the suite functions see it: finds the active host, numbers
// the call, checks that its suite is held, decides a planned fault, and logs the outcome.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "simhost/engine/simulated_host.h"

namespace simhost {

// What the strict host leaves in the plain outputs of a call it failed after writing them: as a
// double a huge negative number, as an integer of any width a negative one.
inline constexpr unsigned char kFailedOutputByte = 0xDB;

class HostCall {
public:
    // suiteIndex: index into kGrantedSuites, or -1 for the basic suite. operation: the
    // catalogue name as static text, the same address at every call (the log counts by it).
    HostCall(int suiteIndex, const char* operation);

    SimHost* host() const { return host_; }
    // A planned fault that writes nothing: the operation must return Finish(0, ...) at once.
    bool failsBeforeOutputs() const {
        return decision_ && decision_->outputs == Outputs::NotWritten;
    }
    bool faulted() const { return decision_.has_value(); }
    // Called by an operation on each plain value it wrote (a number, a rectangle, a flag; not a
    // handle or a list, which the module may have to give back): when the call is failed on
    // purpose with its outputs written, the strict host leaves garbage there, since a failed
    // call promises nothing about its outputs.
    template <class Value> void SpoilIfFailed(Value* written) const {
        if (decision_ && decision_->outputs == Outputs::Written && host_->strict())
            std::memset(static_cast<void*>(written), kFailedOutputByte, sizeof(Value));
    }

    // What the module passed, read before the operation writes anything: an output may share
    // its memory with an input (MathUniteRects into its own accumulator).
    template <class Describe> void Passed(Describe&& describe) {
        if (host_ != nullptr && host_->log().detailed())
            passed_ = describe();
    }

    // Ends the call; written describes what the host wrote back, and is asked only when the
    // log wants details. The readable form costs as much again, and only a log that keeps its
    // records shows it.
    template <class Describe> Result Finish(Result result, Describe&& written) {
        if (decision_) {
            result = decision_->code;
            host_->faults().NoteFired(sequence_, operation_, result, decision_->outputs);
            NoteFailedInFlight();
        }
        CallLog& log = host_->log();
        // Without a log that keeps its records or a listener, a call is only counted: its
        // record, with the suite's and the operation's names, is not even made.
        if (!log.detailed()) {
            log.RecordUndetailed(operation_, result);
            return result;
        }
        CallRecord record{sequence_, suiteName(),           operation_, std::string(),
                          result,    decision_.has_value(), {},         {}};
        record.written = written();
        if (log.enabled())
            record.arguments = FormatCall(passed_, record.written);
        record.passed = std::move(passed_);
        log.Record(operation_, std::move(record));
        return result;
    }
    // Ends a call that wrote nothing back.
    Result Finish(Result result) {
        return Finish(result, [] { return CallValues(); });
    }

    void Violation(const std::string& what) const;
    // Null: kNullHandle. Unknown: violation, kUnknownHandle.
    Result ResolveArt(Handle handle, Art** art) const;
    Result ResolveItem(Handle handle, MenuItem** item) const;
    Result ResolveView(Handle view) const; // only the active view (null) exists
    // A null pointer where the module must pass one: violation, kBadArgument.
    Result Require(const void* pointer, const char* what) const;

private:
    std::string suiteName() const;
    void NoteFailedInFlight() const;
    SimHost* host_;
    int suiteIndex_;
    const char* operation_;
    uint64_t sequence_ = 0;
    std::optional<Faults::Decision> decision_;
    CallValues passed_;
};

// An art, menu or other host handle as a call value, described as the host knows it now.
CallValue HandleOf(const SimHost& host, const char* name, Handle handle, bool labelled = false);

} // namespace simhost
