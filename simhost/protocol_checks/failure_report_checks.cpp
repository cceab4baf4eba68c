// The failure-report rules of this module family: a silent code never reaches the alert, and a
// failing code is passed to the alert once, then again only after the repeat window.
//
// The failures are provoked where the host can see the alert (failure_alerts.h). The repeat
// window is walked on the host's own calendar time (engine/host_clock.h), so no check waits for
// the real one.
#include <algorithm>
#include <iterator>

#include "simhost/engine/host_clock.h"
#include "simhost/protocol_checks/check_support.h"
#include "simhost/protocol_checks/failure_alerts.h"
#include "simhost/protocol_checks/protocol_checks.h"
#include "simhost/text/number_text.h"

namespace simhost {

namespace {

// The codes this family never reports, in its own order.
constexpr Result kSilentCodes[] = {FourCharCode("FMT?"),
                                   FourCharCode("RFSE"),
                                   FourCharCode("AFTR"),
                                   FourCharCode("VALD"),
                                   FourCharCode("MOOT"),
                                   FourCharCode("TRSH"),
                                   FourCharCode("CHEK"),
                                   FourCharCode("CHIT"),
                                   FourCharCode("TLTK"),
                                   FourCharCode("pFls"),
                                   FourCharCode("S!Fd"),
                                   FourCharCode("!Acq"),
                                   FourCharCode("dsRP"),
                                   FourCharCode("skpE"),
                                   FourCharCode("DONE"),
                                   FourCharCode("STOP"),
                                   361};
// "Not handled" is no failure: the entry point turns it into 0 before anything is reported.
constexpr Result kNotHandledResult = FourCharCode("!MSG");
// Codes beside the silent ones that are not silent, each reported like any failure.
constexpr Result kLoudNeighbours[] = {360, 362, FourCharCode("stop"), FourCharCode("STOq")};

// The host's calendar time for the length of a check, the system's again after it.
struct HostClockScope {
    explicit HostClockScope(int64_t now) { SetHostCalendarTime(now); }
    ~HostClockScope() { UseSystemCalendarTime(); }
    HostClockScope(const HostClockScope&) = delete;
    HostClockScope& operator=(const HostClockScope&) = delete;
};

// A code the module must report, to show whether its alerts can be seen at all.
constexpr Result kControlCode = kInjectedSessionFault;

const char* kUnseenAlert = " showed no failure alert the host can see (one borrows the \"AI User "
                           "Suite\" while the module holds no suite)";

// How many alerts a failure with this code must show where nothing has been reported before.
size_t AlertsExpected(Result code) {
    return std::find(std::begin(kLoudNeighbours), std::end(kLoudNeighbours), code) !=
                   std::end(kLoudNeighbours)
               ? 1
               : 0;
}

void JudgeAlerts(const std::string& failing, Result code, const FailedMessage& failed,
                 CheckFindings& findings) {
    findings.faultsFired += failed.fired ? 1 : 0;
    const size_t expected = code == kControlCode ? 1 : AlertsExpected(code);
    if (failed.alerts.size() == expected)
        return;
    if (expected == 0)
        findings.problems.push_back(failing +
                                    ", a code that must stay silent, showed the failure "
                                    "alert (" +
                                    DescribeAlerts(failed.alerts) + ")");
    else
        findings.problems.push_back(failing + ", which is not silent, showed " +
                                    CountOf(failed.alerts.size(), "failure alert") +
                                    "; expected 1");
}

// Without an instance: each code fails a fresh start-up, and the alert runs alone. Answers
// whether the alerts could be seen there; why not, in whyUnseen.
bool SilentWithoutInstance(const CheckOptions& options, CheckFindings& findings,
                           std::string& whyUnseen) {
    const std::optional<FailedMessage> control =
        StartWithFirstCallFailing(options, kControlCode, findings);
    if (!control)
        return false;
    const std::string failing = "start-up failing with " + FormatResult(kControlCode);
    if (!control->fired || control->alerts.empty()) {
        whyUnseen = control->fired ? failing + kUnseenAlert
                                   : "the module makes no host call in its start-up";
        return false;
    }
    JudgeAlerts(failing, kControlCode, *control, findings);
    std::vector<Result> codes(std::begin(kSilentCodes), std::end(kSilentCodes));
    codes.insert(codes.end(), std::begin(kLoudNeighbours), std::end(kLoudNeighbours));
    for (Result code : codes) {
        const std::optional<FailedMessage> start =
            StartWithFirstCallFailing(options, code, findings);
        if (!start)
            return true;
        JudgeAlerts("start-up failing with " + FormatResult(code), code, *start, findings);
    }
    return true;
}

// With an instance that holds no suite: reloads after unload, each failing with one code. Here
// the instance answers, so "not handled" is tried too.
bool SilentWithInstance(const CheckOptions& options, CheckFindings& findings,
                        std::string& whyUnseen) {
    SimHost host;
    if (!LoadForCheck(host, options, findings) || host.module().inProcess())
        return false;
    std::vector<Result> codes{kControlCode};
    codes.insert(codes.end(), std::begin(kSilentCodes), std::end(kSilentCodes));
    codes.push_back(kNotHandledResult);
    codes.insert(codes.end(), std::begin(kLoudNeighbours), std::end(kLoudNeighbours));
    std::vector<FailingReload> reloads;
    reloads.reserve(codes.size());
    for (Result code : codes)
        reloads.push_back({code, std::nullopt});
    const FailedReloads run = RunFailingReloads(host, reloads);
    if (run.startup != 0) {
        findings.problems.push_back("start-up answered " + FormatResult(run.startup));
        return true;
    }
    const FailedMessage& control = run.reloads.front();
    if (!control.fired || control.alerts.empty()) {
        whyUnseen = control.fired
                        ? "a reload failing with " + FormatResult(kControlCode) + kUnseenAlert
                        : "the module makes no host call in its reload";
        return false;
    }
    // Every loud code differs from the one before it, so each is shown whatever the clock says.
    for (size_t i = 0; i < codes.size(); ++i)
        JudgeAlerts("a reload failing with " + FormatResult(codes[i]), codes[i], run.reloads[i],
                    findings);
    AddProblems(findings, JudgeSession(host, run.steps));
    return true;
}

CheckFindings SilentCodes(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    std::string withoutInstance;
    std::string withInstance;
    const bool seenAlone = SilentWithoutInstance(options, findings, withoutInstance);
    if (!findings.problems.empty() && !seenAlone)
        return findings; // the module could not be loaded
    const bool seenInInstance = SilentWithInstance(options, findings, withInstance);
    if (!seenAlone && !seenInInstance) {
        findings.skippedBecause =
            withoutInstance + "; " + withInstance + "; so silence cannot be told from no report";
        return findings;
    }
    findings.notes.push_back(
        std::to_string(std::size(kSilentCodes)) + " silent codes and " +
        std::to_string(std::size(kLoudNeighbours)) + " codes beside them" +
        (seenAlone ? ", each failing a fresh start-up" : "") +
        (seenInInstance ? ", each failing a reload (\"not handled\" too)" : ""));
    for (const std::string& unseen : {withoutInstance, withInstance}) {
        if (!unseen.empty())
            findings.notes.push_back("not tried there: " + unseen);
    }
    return findings;
}

// One failed reload of the repeat-window walk: when, on the host's clock, which code, and
// whether the alert must show.
struct ReloadRound {
    int64_t second;
    Result code;
    bool alerts;
    const char* what;
};

constexpr Result kFirstCode = kInjectedSessionFault;
constexpr Result kOtherCode = kInjectedCallFailure;
constexpr int64_t kStartOfWalk = 1'750'000'000; // a calendar second of 2025

const ReloadRound kRounds[] = {
    {0, kFirstCode, true, "the first failure"},
    {4, kFirstCode, false, "the same code 4 s after its alert, within the 5 s window"},
    {5, kFirstCode, true, "the same code 5 s after its alert, at the window's end"},
    {6, kOtherCode, true, "another code"},
    {7, kFirstCode, true, "the first code again, another code having come in between"},
    {8, kFirstCode, false, "the same code 1 s after its alert"},
    {11, kFirstCode, false, "the same code 4 s after its alert, repeats in between"},
    {12, kFirstCode, true, "the same code 5 s after its alert, though repeated since"},
};

CheckFindings RepeatWindow(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return findings;
    if (host.module().inProcess()) {
        findings.skippedBecause = "a module linked into this program cannot be unloaded";
        return findings;
    }
    if (const ClockReach reach = HostClockReaches(host.module()); !reach.reaches) {
        findings.skippedBecause =
            "the host's calendar time does not reach the module: " + reach.why;
        return findings;
    }
    const HostClockScope clock(kStartOfWalk);
    std::vector<FailingReload> reloads;
    for (const ReloadRound& round : kRounds)
        reloads.push_back({round.code, kStartOfWalk + round.second});
    const FailedReloads run = RunFailingReloads(host, reloads);
    if (run.startup != 0) {
        findings.problems.push_back("start-up answered " + FormatResult(run.startup));
        return findings;
    }
    for (const FailedMessage& reload : run.reloads)
        findings.faultsFired += reload.fired ? 1 : 0;
    const FailedMessage& first = run.reloads.front();
    if (!first.fired || first.alerts.empty()) {
        findings.skippedBecause =
            (first.fired ? "a reload failing with " + FormatResult(kFirstCode) + kUnseenAlert
                         : std::string("the module makes no host call in its reload")) +
            ", so repeats cannot be told apart";
        return findings;
    }
    for (size_t i = 0; i < std::size(kRounds); ++i) {
        const ReloadRound& round = kRounds[i];
        const std::vector<uint64_t>& alerts = run.reloads[i].alerts;
        const size_t expected = round.alerts ? 1 : 0;
        if (alerts.size() == expected)
            continue;
        const std::string when = "at +" + std::to_string(round.second) +
                                 " s, a reload failing with " + FormatResult(round.code) + " (" +
                                 round.what + ")";
        findings.problems.push_back(alerts.empty() ? when + " showed no failure alert; expected one"
                                                   : when + " showed " +
                                                         CountOf(alerts.size(), "failure alert") +
                                                         " (" + DescribeAlerts(alerts) +
                                                         "); expected " + std::to_string(expected));
    }
    AddProblems(findings, JudgeSession(host, run.steps));
    findings.notes.push_back(std::to_string(std::size(kRounds)) +
                             " failed reloads over 12 s of the host's clock");
    return findings;
}

} // namespace

// What the failure-report checks need of the module to judge it at all.
constexpr char kFailureReportSkippedWhen[] =
    "no failure alert the host can see, a module that cannot be unloaded, or a module the host's "
    "clock does not reach";

void AddFailureReportChecks(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"failure-report/silent-codes",
                      "each silent code fails a start-up and a reload and shows no failure alert; "
                      "each code beside them shows it once",
                      false, SilentCodes, kFailureReportSkippedWhen});
    checks.push_back({"failure-report/repeat-window",
                      "a code shows the failure alert once, again only from 5 s on, at once "
                      "after another code; walked on the host's own clock",
                      false, RepeatWindow, kFailureReportSkippedWhen});
}

} // namespace simhost
