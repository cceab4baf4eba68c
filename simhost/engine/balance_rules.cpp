// The one judgement of what is left with the host, forgiving what a failed host call kept.
#include "simhost/engine/balance_rules.h"

#include "simhost/engine/simulated_host.h"

namespace simhost {

namespace {

struct KeptByHost {
    std::vector<uint32_t> suites = std::vector<uint32_t>(kGrantedSuiteCount, 0);
    uint64_t strings = 0;
    uint64_t artLists = 0;
    uint64_t contexts = 0;
    // Pops of a null context the module owes: one when its context entry failed unwritten.
    uint64_t nullPops = 0;
};

// The granted suite the failed SuiteAcquire or SuiteRelease named: the event that answered the
// injected code, the nth such event for the nth fault of that operation.
int FailedSuite(const SimHost& host, const FiredFault& fault) {
    size_t earlier = 0;
    for (const FiredFault& fired : host.faults().firedFaults()) {
        if (&fired == &fault)
            break;
        earlier += fired.operation == fault.operation && fired.code == fault.code ? 1 : 0;
    }
    const std::vector<SuiteEvent>& events =
        fault.operation == "SuiteAcquire" ? host.suiteAcquisitions() : host.suiteReleases();
    for (const SuiteEvent& event : events) {
        if (event.result == fault.code && earlier-- == 0)
            return FindGrantedSuite(event.name.c_str(), event.version);
    }
    return -1;
}

void KeptSuites(const SimHost& host, const FiredFault& fault, BalanceRule rule, KeptByHost& kept) {
    const bool didNoWork = fault.outputs == Outputs::NotWritten;
    const int failed = FailedSuite(host, fault);
    if (fault.operation == "SuiteAcquire") {
        if (failed >= 0 && !didNoWork)
            kept.suites[static_cast<size_t>(failed)] = 1;
        return;
    }
    if (rule == BalanceRule::AnyModule) {
        kept.suites.assign(kGrantedSuiteCount, 1);
        return;
    }
    if (failed < 0)
        return;
    // A failed release ends the module's release run: every suite after it stays acquired.
    kept.suites[static_cast<size_t>(failed)] = didNoWork ? 1 : 0;
    for (size_t later = static_cast<size_t>(failed) + 1; later < kGrantedSuiteCount; ++later)
        kept.suites[later] = 1;
}

// What one failed call made the host keep.
KeptByHost KeptByOneFault(const SimHost& host, const FiredFault& fault, BalanceRule rule) {
    KeptByHost kept;
    const std::string& operation = fault.operation;
    const bool anyModule = rule == BalanceRule::AnyModule;
    if (fault.outputs == Outputs::NotWritten) {
        kept.strings = operation == "TextDestroy";
        kept.artLists = operation == "MemoryReleaseHandle";
        kept.contexts = operation == "ContextPopApp";
        kept.nullPops = operation == "ContextPushApp";
    } else {
        kept.strings = operation == "TextCreateFromBytes";
        kept.artLists =
            anyModule && (operation == "MatchingFindArt" || operation == "MatchingFindArtInArt");
        kept.contexts = anyModule && operation == "ContextPushApp";
    }
    if (operation == "SuiteAcquire" || operation == "SuiteRelease")
        KeptSuites(host, fault, rule, kept);
    return kept;
}

KeptByHost WhatTheHostKept(const SimHost& host, BalanceRule rule) {
    KeptByHost kept;
    for (const FiredFault& fault : host.faults().firedFaults()) {
        const KeptByHost one = KeptByOneFault(host, fault, rule);
        for (size_t i = 0; i < kGrantedSuiteCount; ++i)
            kept.suites[i] += one.suites[i];
        kept.strings += one.strings;
        kept.artLists += one.artLists;
        kept.contexts += one.contexts;
        kept.nullPops += one.nullPops;
    }
    return kept;
}

} // namespace

BalanceReport JudgeBalance(const SimHost& host, BalanceRule rule) {
    const KeptByHost kept = WhatTheHostKept(host, rule);
    BalanceReport report;
    report.messagesLeakingHandles = host.messagesLeakingHandles();
    auto problem = [&](std::string text) {
        report.ok = false;
        report.problems.push_back(std::move(text));
    };
    for (size_t i = 0; i < kGrantedSuiteCount; ++i) {
        const uint32_t held = host.suiteUse(i).useCount;
        if (held > kept.suites[i])
            problem(std::string("\"") + kGrantedSuites[i].name + "\" still acquired " +
                    std::to_string(held) + " time(s)");
    }
    auto atMost = [&](uint64_t left, uint64_t allowed, const std::string& what) {
        if (left > allowed)
            problem(std::to_string(left) + " " + what + " left");
    };
    atMost(host.strings().live(), kept.strings, "host string(s)");
    atMost(host.liveArtLists(), kept.artLists, "art list(s)");
    atMost(host.plugins().contextsOpen(), kept.contexts, "open context(s)");
    atMost(report.messagesLeakingHandles, kept.strings + kept.artLists,
           "message(s) that ended with a host string or art list they made still live");
    const uint64_t nullPops = host.plugins().contextNullPops;
    if (rule == BalanceRule::KnownModule && nullPops != kept.nullPops)
        problem("a context left with the null handle " + std::to_string(nullPops) +
                " time(s), expected " + std::to_string(kept.nullPops) +
                " (once for a context entry that failed without writing a handle)");
    return report;
}

} // namespace simhost
