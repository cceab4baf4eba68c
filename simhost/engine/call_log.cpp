// The call log and the readable form of result codes.
#include "simhost/engine/call_log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace simhost {

uint64_t CallLog::CountOf(const std::string& operation) const {
    auto it = numberByName_.find(operation);
    return it == numberByName_.end() ? 0 : perOperation_[it->second];
}

std::map<std::string, uint64_t> CallLog::callsPerOperation() const {
    std::map<std::string, uint64_t> counts;
    for (size_t number = 0; number < perOperation_.size(); ++number) {
        if (perOperation_[number] != 0)
            counts.emplace(operationNames_[number], perOperation_[number]);
    }
    return counts;
}

size_t CallLog::OperationNumber(const std::string& operation) {
    const auto [it, added] = numberByName_.try_emplace(operation, operationNames_.size());
    if (added) {
        operationNames_.push_back(operation);
        perOperation_.push_back(0);
    }
    return it->second;
}

size_t CallLog::OperationNumber(const char* operation) {
    const auto known = numberByAddress_.find(operation);
    if (known != numberByAddress_.end())
        return known->second;
    const size_t number = OperationNumber(std::string(operation));
    numberByAddress_.emplace(operation, number);
    return number;
}

void CallLog::Count(size_t operationNumber, Result result) {
    callInProgress_ = 0;
    ++perOperation_[operationNumber];
    failedCalls_ += result != 0 ? 1 : 0;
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
    std::fill(perOperation_.begin(), perOperation_.end(), 0);
}

void CallLog::RemoveListener(CallLogListener* listener) {
    std::erase(listeners_, listener);
}

void CallLog::Record(CallRecord record) {
    // Numbered before the record is handed on: the record is moved into Keep's parameter.
    const size_t number = OperationNumber(record.operation);
    Keep(number, std::move(record));
}

void CallLog::Record(const char* operation, CallRecord record) {
    Keep(OperationNumber(operation), std::move(record));
}

void CallLog::Keep(size_t operationNumber, CallRecord record) {
    Count(operationNumber, record.result);
    for (CallLogListener* listener : listeners_)
        listener->CallMade(record);
    if (enabled_)
        calls_.push_back(std::move(record));
}

void CallLog::RecordUndetailed(const char* operation, Result result) {
    Count(OperationNumber(operation), result);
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
    // Zero has no letters: it is shown as the decimal 0.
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
