// Last words as the parent reads them: the channel line parsed back, and what ended the child
// put into words.
#include <cstdlib>
#include <vector>

#include "simhost/isolation/last_words.h"
#include "simhost/text/number_text.h"

namespace simhost {

std::optional<LastWords> ParseLastWords(const ChannelRecord& record) {
    const std::vector<std::string>& fields = record.fields;
    if (record.kind != RecordKind::LastWords || fields.size() != 9)
        return std::nullopt;
    LastWords words;
    words.how = fields[0];
    if (!fields[1].empty())
        words.message = fields[1] + " / " + fields[2];
    words.loading = fields[3] == "1";
    words.lastCall = std::strtoull(fields[4].c_str(), nullptr, 10);
    words.lastOperation = fields[5];
    words.messageFirstCall = std::strtoull(fields[6].c_str(), nullptr, 10);
    words.failedCall = std::strtoull(fields[7].c_str(), nullptr, 10);
    words.failedOperation = fields[8];
    return words;
}

namespace {

bool Hung(const LastWords& words) {
    return words.how.starts_with("hung ");
}

std::string HowItEnded(const ChildOutcome& outcome, const std::optional<LastWords>& words) {
    const std::string status = std::to_string(outcome.exitCode);
    if (words && Hung(*words)) {
        const std::string seconds =
            SecondsText(std::strtod(words->how.c_str() + 5, nullptr) / 1000.0);
        const std::string what = !words->message.empty()
                                     ? "the module did not answer " + words->message
                                     : "the module's code did not finish loading";
        return what + " within " + seconds + " s";
    }
    const std::string stopped = std::string(kStoppedByHost) + " ";
    if (words && words->how.starts_with(stopped))
        return "the host ended the message: " + words->how.substr(stopped.size());
    if (outcome.end != ChildOutcome::End::Exited || !words)
        return outcome.end == ChildOutcome::End::Exited
                   ? "the process ended (status " + status + ") before its work was done"
                   : outcome.reason;
    if (words->how == "exit")
        return "the process was ended (status " + status + ") from inside the module";
    if (words->how == "sanitizer")
        return "the sanitizer ended the process (status " + status + ")";
    if (words->how == "abort")
        return "aborted (status " + status + ")";
    return "crashed (" + words->how + ", status " + status + ")";
}

} // namespace

std::string DescribeEarlyEnd(const ChildOutcome& outcome, const std::optional<LastWords>& words) {
    std::string text = HowItEnded(outcome, words);
    if (!words)
        return text;
    // A crash in the code of an unloaded load says so, however the system worded the crash.
    const size_t stale = words->how.find(kStaleCodeNote);
    if (stale != std::string::npos && text.find(kStaleCodeNote) == std::string::npos)
        text += ", " + words->how.substr(stale);
    // A hang has named its message already.
    if (!Hung(*words) && !words->message.empty())
        text += " while the module handled " + words->message;
    else if (!Hung(*words) && words->loading)
        text += " while the module's code was loading";
    // Appended in place: GCC 12 at -O3 warns falsely (-Wrestrict) inside "#" + std::string&&.
    const std::string last = std::string("#")
                                 .append(std::to_string(words->lastCall))
                                 .append(" ")
                                 .append(words->lastOperation);
    const bool inMessage = !words->message.empty();
    if (words->lastCall == 0)
        text += "; it had made no host call";
    else if (inMessage && words->lastCall < words->messageFirstCall)
        text += "; it had made no host call in that message (the last before it was " + last + ")";
    else
        text += "; its last host call was " + last;
    if (words->failedCall != 0)
        text += "; host call #" + std::to_string(words->failedCall) + " " + words->failedOperation +
                " had been failed on purpose";
    return text;
}

} // namespace simhost
