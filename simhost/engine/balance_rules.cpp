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

// The granted suite the failed SuiteAcquire or SuiteRelease named: the first event that
// answered the injected code.
int FailedSuite(const SimHost& host, const FiredFault& fault) {
    const std::vector<SuiteEvent>& events =
        fault.operation == "SuiteAcquire" ? host.suiteAcquisitions() : host.suiteReleases();
    for (const SuiteEvent& event : events) {
        if (event.result == fault.code)
            return FindGrantedSuite(event.name.c_str(), event.version);
    }
    return -1;
}

void KeptSuites(const SimHost& host, const FiredFault& fault, uint64_t times, BalanceRule rule,
                KeptByHost& kept) {
    const bool didNoWork = fault.outputs == Outputs::NotWritten;
    const int failed = FailedSuite(host, fault);
    if (fault.operation == "SuiteAcquire") {
        if (failed >= 0 && !didNoWork)
            kept.suites[static_cast<size_t>(failed)] = 1;
        return;
    }
    // Each failed release may have ended a release run.
    if (rule == BalanceRule::AnyModule) {
        kept.suites.assign(kGrantedSuiteCount, static_cast<uint32_t>(times));
        return;
    }
    if (failed < 0)
        return;
    // A failed release ends the module's release run: every suite after it stays acquired.
    kept.suites[static_cast<size_t>(failed)] = didNoWork ? 1 : 0;
    for (size_t later = static_cast<size_t>(failed) + 1; later < kGrantedSuiteCount; ++later)
        kept.suites[later] = 1;
}

KeptByHost WhatTheHostKept(const SimHost& host, BalanceRule rule) {
    KeptByHost kept;
    if (!host.faults().fired())
        return kept;
    const FiredFault& fault = host.faults().firedFaults().front();
    const std::string& operation = fault.operation;
    const bool anyModule = rule == BalanceRule::AnyModule;
    // A fault that persists fails the operation again and again, each time keeping what that
    // call kept.
    uint64_t times = 0;
    for (const FiredFault& fired : host.faults().firedFaults())
        times += fired.operation == operation && fired.outputs == fault.outputs ? 1 : 0;
    if (fault.outputs == Outputs::NotWritten) {
        kept.strings = times * (operation == "TextDestroy");
        kept.artLists = times * (operation == "MemoryReleaseHandle");
        kept.contexts = times * (operation == "ContextPopApp");
        kept.nullPops = times * (operation == "ContextPushApp");
    } else {
        kept.strings = times * (operation == "TextCreateFromBytes");
        kept.artLists = times * (anyModule && (operation == "MatchingFindArt" ||
                                               operation == "MatchingFindArtInArt"));
        kept.contexts = times * (anyModule && operation == "ContextPushApp");
    }
    if (operation == "SuiteAcquire" || operation == "SuiteRelease")
        KeptSuites(host, fault, times, rule, kept);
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
