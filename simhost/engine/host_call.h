// One call of a host operation as the suite functions see it: finds the active host, numbers
// the call, checks that its suite is held, decides a planned fault, and logs the outcome.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "simhost/engine/simulated_host.h"

namespace simhost::detail {

class HostCall {
public:
    // suiteIndex: index into kGrantedSuites, or -1 for the basic suite.
    HostCall(int suiteIndex, const char* operation);

    SimHost* host() const { return host_; }
    // A planned fault that writes nothing: the operation must return Finish(0, ...) at once.
    bool failsBeforeOutputs() const {
        return decision_ && decision_->outputs == Outputs::NotWritten;
    }
    bool faulted() const { return decision_.has_value(); }

    template <class Describe> Result Finish(Result result, Describe&& describe) {
        if (decision_) {
            result = decision_->code;
            host_->faults().NoteFired(sequence_, operation_, result, decision_->outputs);
            NoteFailedInFlight();
        }
        host_->log().Record({sequence_, suiteName(), operation_,
                             host_->log().enabled() ? describe() : std::string(), result,
                             decision_.has_value()});
        return result;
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
};

std::string Text(const char* text);
std::string Braced(std::initializer_list<std::string> parts); // "{a, b, ...}"
std::string Rect(const RealRect& r);
std::string Rect(const IntRect& r);
std::string Rect(const RealRect* r);
std::string Rect(const IntRect* r);
std::string Number(double value);

} // namespace simhost::detail
