// The rules of balance: what may be left with the host at the end of a session. Every session
// that judges its end (the validator, the sweeps, `simhost run`, shut-down) asks JudgeBalance.
//
// What a failed host call itself made the host keep is not held against the module: a release
// that did none of its work keeps what it was to take back; an acquisition or creation that did
// its work yet answered a failure keeps what it made (a module rightly takes a failure as
// "nothing was handed out"). Every fault that fired is looked at, and what each kept adds up: a
// fault that keeps failing one operation keeps something at each call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

class SimHost;

enum class BalanceRule {
    // Any module of this protocol. After a failed suite release a module may stop releasing,
    // and the host cannot tell which suites it had still to give back: one acquisition of every
    // suite is forgiven.
    AnyModule,
    // A module known to give its suites back in the host's granted order and to leave every
    // context it entered: after a failed suite release only the suites after it are forgiven
    // (and the failed one, when the release did nothing); what a failed creation wrote is the
    // module's to give back; a context whose entry failed without writing a handle is still
    // left, with the null handle.
    KnownModule,
};

struct BalanceReport {
    bool ok = true;
    std::vector<std::string> problems;
    // Messages at whose end a host string or art list made during the message was still live.
    uint32_t messagesLeakingHandles = 0;
};

// What is left with the host now, judged by the rule.
BalanceReport JudgeBalance(const SimHost& host, BalanceRule rule = BalanceRule::AnyModule);

} // namespace simhost
