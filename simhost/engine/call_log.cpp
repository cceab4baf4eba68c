// The call log and the readable form of result codes.
#include "simhost/engine/call_log.h"

#include <cctype>
#include <cstdio>

namespace simhost {

uint64_t CallLog::CountOf(const std::string& operation) const {
    auto it = perOperation_.find(operation);
    return it == perOperation_.end() ? 0 : it->second;
}

std::vector<CallRecord> CallLog::CallsOf(const std::string& operation) const {
    std::vector<CallRecord> found;
    for (const CallRecord& call : calls_) {
        if (call.operation == operation)
            found.push_back(call);
    }
    return found;
}

void CallLog::Clear() {
    calls_.clear();
    messages_.clear();
    violations_.clear();
    violationCalls_.clear();
    perOperation_.clear();
}

void CallLog::RemoveListener(CallLogListener* listener) {
    std::erase(listeners_, listener);
}

void CallLog::Record(CallRecord record) {
    callInProgress_ = 0;
    ++perOperation_[record.operation];
    failedCalls_ += record.result != 0 ? 1 : 0;
    for (CallLogListener* listener : listeners_)
        listener->CallMade(record);
    if (enabled_)
        calls_.push_back(std::move(record));
}

void CallLog::BeginMessage(const char* caller, const char* selector, uint64_t firstCall) {
    for (CallLogListener* listener : listeners_)
        listener->MessageBegun(caller, selector, firstCall);
}

void CallLog::RecordMessage(MessageRecord record) {
    messages_.push_back(std::move(record));
    for (CallLogListener* listener : listeners_)
        listener->MessageEnded(messages_.back());
}

void CallLog::RecordViolation(std::string what) {
    violations_.push_back(std::move(what));
    violationCalls_.push_back(callInProgress_);
}

bool FailedWithoutCause(const MessageRecord& message) {
    static const std::pair<const char*, const char*> kJudged[] = {
        {"SP Interface", "Startup"}, {"SP Interface", "Shutdown"}, {"AI Notifier", "AI Notify"},
        {"AI Menu", "AI Go"},        {"AI Menu", "AI Update"},     {"SP Access", "Unload"},
        {"SP Access", "Reload"},
    };
    if (message.result == 0 || message.failedCalls != 0)
        return false;
    for (const auto& [caller, selector] : kJudged) {
        if (message.caller == caller && message.selector == selector)
            return true;
    }
    return false;
}

std::string FormatResult(Result code) {
    if (code == 0)
        return "0";
    const auto bits = static_cast<uint32_t>(code);
    char letters[5] = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                       static_cast<char>(bits >> 8), static_cast<char>(bits), 0};
    bool printable = true;
    for (int i = 0; i < 4; ++i)
        printable = printable && std::isprint(static_cast<unsigned char>(letters[i])) != 0;
    char text[48];
    if (printable)
        std::snprintf(text, sizeof text, "0x%08X '%s'", bits, letters);
    else
        std::snprintf(text, sizeof text, "%d", code);
    return text;
}

} // namespace simhost
