// Handing out, and poisoning, the basic suite and the suite tables.
#include "simhost/engine/granted_tables.h"

#include <cstring>

namespace simhost {

GrantedTables::GrantedTables() : basic_(PlainBasicSuite()) {}

void GrantedTables::SetStrict(bool strict) {
    strict_ = strict;
    basic_ = PlainBasicSuite();
}

const void* GrantedTables::Grant(size_t suite) {
    if (!strict_)
        return GrantedSuiteTable(suite);
    if (current_[suite] == nullptr) {
        auto row = std::make_unique<Row>();
        std::memcpy(row->data(), WideResultSuiteTable(suite), sizeof(Row));
        current_[suite] = row.get();
        rows_.push_back(std::move(row));
    }
    return current_[suite]->data();
}

void GrantedTables::Released(size_t suite, uint64_t call) {
    if (!strict_ || current_[suite] == nullptr)
        return;
    PoisonSuiteTable(current_[suite]->data(), suite);
    current_[suite] = nullptr;
    retired_[suite] = {call, load_};
}

void GrantedTables::NewLoad(uint32_t load) {
    if (!strict_)
        return;
    if (load_ != 0) {
        // Poisoned again, now as an earlier load's: that is what a call through one says.
        for (std::unique_ptr<BasicSuite>& basic : basics_) {
            PoisonBasicSuite(*basic);
            earlierLoadBasics_.push_back(std::move(basic));
        }
        basics_.clear();
        for (size_t suite = 0; suite < kGrantedSuiteCount; ++suite) {
            if (current_[suite] == nullptr)
                continue;
            PoisonSuiteTable(current_[suite]->data(), suite);
            current_[suite] = nullptr;
            retired_[suite] = {0, load_};
        }
    }
    load_ = load;
    basics_.push_back(std::make_unique<BasicSuite>(WideResultBasicSuite()));
    basic_ = basics_.back().get();
}

void GrantedTables::MessageEnded() {
    if (!strict_)
        return;
    // Before the first load (a module linked into this process) the message had the plain
    // basic suite, which is the process's own and stays whole.
    if (!basics_.empty())
        PoisonBasicSuite(*basics_.back(), kEarlierMessageBasicIndex);
    basics_.push_back(std::make_unique<BasicSuite>(WideResultBasicSuite()));
    basic_ = basics_.back().get();
}

std::string GrantedTables::DescribePoisonedCall(size_t suite, size_t entry, bool heldNow) const {
    const char* name = EntryName(suite, entry);
    const std::string what = name != nullptr ? name : "entry " + std::to_string(entry);
    if (suite == kBasicSuiteIndex)
        return what + " called through the basic suite of an earlier load of the module's code " +
               "(this is load " + std::to_string(load_) +
               "; each message brings the basic suite of the load it is sent to)";
    if (suite == kEarlierMessageBasicIndex)
        return what + " called through the basic suite of an earlier message (each message " +
               "brings a basic suite of its own, which serves that message alone)";
    const std::string suiteName = std::string("\"") + kGrantedSuites[suite].name + "\"";
    const Retirement& last = retired_[suite];
    const std::string since =
        last.load != load_
            ? "a table granted to load " + std::to_string(last.load) +
                  " of the module's code (this is load " + std::to_string(load_) + ")"
            : "a table the module gave back at host call #" + std::to_string(last.releasedAt);
    const std::string where = " (entry " + std::to_string(entry) + "), through " + since;
    if (heldNow)
        return what + " of " + suiteName + where + "; the table it holds now is another";
    return what + " called while " + suiteName + " is not acquired" + where;
}

} // namespace simhost
