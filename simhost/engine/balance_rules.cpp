// The balance that forgives what a failed host call kept.
#include "simhost/engine/balance_rules.h"

#include <set>

#include "simhost/engine/simulated_host.h"

namespace simhost {

namespace {

struct KeptByHost {
    std::set<int> suites; // indices into kGrantedSuites, one acquisition each
    uint64_t strings = 0;
    uint64_t artLists = 0;
    uint64_t contexts = 0;
};

// The suite named by the failed SuiteAcquire or SuiteRelease (the first event carrying the
// injected code). After a failed release a module may stop giving back the rest of its suites,
// and the host cannot tell which of them it had still to give back, so one acquisition of every
// suite is forgiven.
void KeptSuites(const SimHost& host, const FiredFault& fault, bool didNoWork, KeptByHost& kept) {
    const bool acquire = fault.operation == "SuiteAcquire";
    if (!acquire) {
        for (size_t s = 0; s < kGrantedSuiteCount; ++s)
            kept.suites.insert(static_cast<int>(s));
        return;
    }
    for (const SuiteEvent& event : host.suiteAcquisitions()) {
        if (event.result != fault.code)
            continue;
        const int failed = FindGrantedSuite(event.name.c_str(), event.version);
        if (failed >= 0 && !didNoWork)
            kept.suites.insert(failed);
        return;
    }
}

KeptByHost WhatTheHostKept(const SimHost& constHost, Outputs outputs) {
    KeptByHost kept;
    SimHost& host = const_cast<SimHost&>(constHost);
    if (!host.faults().fired())
        return kept;
    const FiredFault& fault = host.faults().firedFaults().front();
    const bool didNoWork = outputs == Outputs::NotWritten;
    const std::string& operation = fault.operation;
    if (didNoWork) {
        kept.strings = operation == "TextDestroy";
        kept.artLists = operation == "MemoryReleaseHandle";
        kept.contexts = operation == "ContextPopApp";
    } else {
        kept.strings = operation == "TextCreateFromBytes";
        kept.artLists = operation == "MatchingFindArt" || operation == "MatchingFindArtInArt";
        kept.contexts = operation == "ContextPushApp";
    }
    if (operation == "SuiteAcquire" || operation == "SuiteRelease")
        KeptSuites(host, fault, didNoWork, kept);
    return kept;
}

} // namespace

std::vector<std::string> BalanceProblemsAfterFault(const SimHost& constHost, Outputs outputs) {
    SimHost& host = const_cast<SimHost&>(constHost);
    const KeptByHost kept = WhatTheHostKept(host, outputs);
    std::vector<std::string> problems;
    for (size_t i = 0; i < kGrantedSuiteCount; ++i) {
        const uint32_t held = host.suiteUse(i).useCount;
        const uint32_t forgiven = kept.suites.count(static_cast<int>(i)) != 0 ? 1 : 0;
        if (held > forgiven)
            problems.push_back(std::string("\"") + kGrantedSuites[i].name + "\" still acquired " +
                               std::to_string(held) + " time(s)");
    }
    auto atMost = [&](uint64_t left, uint64_t allowed, const std::string& what) {
        if (left > allowed)
            problems.push_back(std::to_string(left) + " " + what + " left");
    };
    atMost(host.strings().live(), kept.strings, "host string(s)");
    atMost(host.liveArtLists(), kept.artLists, "art list(s)");
    atMost(host.plugins().contextsOpen(), kept.contexts, "open context(s)");
    atMost(host.CheckBalance().messagesLeakingHandles, kept.strings + kept.artLists,
           "message(s) that ended with a host string or art list they made still live");
    return problems;
}

} // namespace simhost
