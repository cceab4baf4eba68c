// Failures planned on purpose, so that every call site of the module can be made to fail.
//
// Three kinds, each with a default code of its own (codes.h):
//  - RefuseSuite: SuiteAcquire of that name (any version) answers the code and writes nothing.
//  - FailCall: the k-th call (from 1, counted from the moment of planning) of one operation.
//  - FailCallsFrom: the k-th call of one operation and every later call of it (a persistent
//    fault: shows a module that retries, or loops on an output, as long as the call fails).
//  - FailSessionCall: the n-th host call of the whole session (from 1, counted since the host
//    was made; every call counts, SuiteAcquire and trapped entries included; a trapped entry is
//    never failed).
// A failed call either writes no outputs and changes no host state (Outputs::NotWritten), or
// does its whole work and then answers the code (Outputs::Written); on the strict host the
// plain values such a call wrote (numbers, rectangles, flags; not the handles and lists it made)
// then hold garbage (HostCall::SpoilIfFailed). A failed UrlCheckAvailable answers 0 whatever the
// mode.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/abi_types.h"
#include "simhost/engine/codes.h"

namespace simhost {

enum class Outputs { NotWritten, Written };
// "NotWritten" or "Written", for logs and test names.
std::ostream& operator<<(std::ostream& out, Outputs outputs);

struct FiredFault {
    uint64_t sequence; // session call number of the failed call
    std::string operation;
    Result code;
    Outputs outputs; // whether the failed call did its work first
};

class Faults {
public:
    void RefuseSuite(std::string name, Result code = kInjectedRefusal);
    void FailCall(std::string operation, uint64_t k, Result code = kInjectedCallFailure,
                  Outputs outputs = Outputs::NotWritten);
    void FailCallsFrom(std::string operation, uint64_t k, Result code = kInjectedCallFailure,
                       Outputs outputs = Outputs::NotWritten);
    void FailSessionCall(uint64_t n, Result code = kInjectedSessionFault,
                         Outputs outputs = Outputs::NotWritten);
    void Clear(); // forgets the plans and what fired

    bool fired() const { return !fired_.empty(); }
    const std::vector<FiredFault>& firedFaults() const { return fired_; }

    // Used by the host itself.
    struct Decision {
        Result code;
        Outputs outputs;
    };
    std::optional<Result> SuiteRefusal(const std::string& name) const;
    // Called once per host call, in call order; answers whether this call fails.
    std::optional<Decision> Decide(uint64_t sequence, std::string_view operation);
    void NoteFired(uint64_t sequence, const std::string& operation, Result code, Outputs outputs);

private:
    struct Refusal {
        std::string name;
        Result code;
    };
    struct CallPlan {
        std::string operation;
        uint64_t k;
        uint64_t seen;
        Decision decision;
        bool persistent = false; // every call from the k-th on fails
    };
    struct SessionPlan {
        uint64_t n;
        Decision decision;
    };
    std::vector<Refusal> refusals_;
    std::vector<CallPlan> callPlans_;
    std::optional<SessionPlan> sessionPlan_;
    std::vector<FiredFault> fired_;
};

} // namespace simhost
