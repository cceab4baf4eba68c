// Near misses of the messages the host sends: each must be answered "not handled" with no host
// call made, or the module matches callers and selectors more loosely than the host names them.
#include <cctype>

#include "simhost/protocol_checks/check_support.h"
#include "simhost/text/number_text.h"

namespace simhost {

namespace {

// The message as the host sends it; '!MSG' reaches the host as 0, but a module may pass it on.
constexpr Result kNotHandled = FourCharCode("!MSG");

struct Miss {
    std::string text;
    const char* how; // "in another letter case", ...
};

// The same text in another letter case, with a character added and with its last one cut.
std::vector<Miss> MissesOf(const std::string& text) {
    std::string lower = text;
    std::string upper = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {{lower != text ? lower : upper, "in another letter case"},
            {text + "x", "with a character added"},
            {text.substr(0, text.size() - 1), "with its last character cut"}};
}

struct RealMessage {
    std::string caller;
    std::string selector;
    Handle payload;
    std::string about; // what the payload names, for the report; "" for none
};

std::vector<RealMessage> MessagesTheHostSends(SimHost& host) {
    std::vector<RealMessage> messages{{"SP Interface", "Startup", nullptr, ""},
                                      {"SP Interface", "Shutdown", nullptr, ""},
                                      {"SP Access", "Unload", nullptr, ""},
                                      {"SP Access", "Reload", nullptr, ""}};
    for (const auto& notifier : host.plugins().notifiers())
        messages.push_back(
            {"AI Notifier", "AI Notify", notifier->handle(), "notifier '" + notifier->name + "'"});
    for (MenuItem* item : ModuleMenuItems(host)) {
        const std::string about = "item '" + item->key + "'";
        messages.push_back({"AI Menu", "AI Go", item->handle(), about});
        messages.push_back({"AI Menu", "AI Update", item->handle(), about});
    }
    return messages;
}

std::string Quoted(const std::string& caller, const std::string& selector) {
    return "\"" + caller + "\" / \"" + selector + "\"";
}

// A module may enter and leave the application context around every message of a caller
// before it looks at the selector (this module family does for the notifier caller): that is
// bookkeeping, not handling the message.
bool Bookkeeping(const std::string& operation) {
    return operation == "ContextPushApp" || operation == "ContextPopApp";
}

// Sends one near miss with the real message's payload (so that a module that takes it for the
// real one has all it needs to act on it) and says what was wrong with the answer, or "".
std::string SendNearMiss(SimHost& host, const std::string& caller, const std::string& selector,
                         Handle payload) {
    const size_t recordsBefore = host.log().calls().size();
    const Result result = host.Send(caller.c_str(), selector.c_str(), payload);
    std::string wrong;
    if (result != 0 && result != kNotHandled)
        wrong = "answered " + FormatResult(result);
    const std::vector<CallRecord>& calls = host.log().calls();
    std::vector<std::string> made;
    for (size_t i = recordsBefore; i < calls.size(); ++i) {
        if (!Bookkeeping(calls[i].operation))
            made.push_back(calls[i].operation);
    }
    if (made.empty())
        return wrong;
    return wrong + (wrong.empty() ? "" : " and ") + "made " + CountOf(made.size(), "host call") +
           ", the first " + made.front();
}

} // namespace

void SendNearMisses(SimHost& host, CheckFindings& findings) {
    size_t sent = 0;
    for (const RealMessage& real : MessagesTheHostSends(host)) {
        std::vector<std::pair<std::string, std::string>> misses;
        std::vector<std::string> hows;
        for (const Miss& miss : MissesOf(real.caller)) {
            misses.emplace_back(miss.text, real.selector);
            hows.push_back(std::string("the caller ") + miss.how);
        }
        for (const Miss& miss : MissesOf(real.selector)) {
            misses.emplace_back(real.caller, miss.text);
            hows.push_back(std::string("the selector ") + miss.how);
        }
        for (size_t i = 0; i < misses.size(); ++i) {
            ++sent;
            const auto& [caller, selector] = misses[i];
            const std::string wrong = SendNearMiss(host, caller, selector, real.payload);
            if (wrong.empty())
                continue;
            findings.problems.push_back(
                "near miss " + Quoted(caller, selector) + " of " +
                Quoted(real.caller, real.selector) +
                (real.about.empty() ? "" : " (" + real.about + ")") + ", " + hows[i] + ": " +
                wrong + "; a message the host does not send must be answered 0 (not handled) " +
                "with no host call (entering and leaving the application context aside)");
        }
    }
    findings.notes.push_back(std::to_string(sent) + " near-miss messages sent");
}

} // namespace simhost
