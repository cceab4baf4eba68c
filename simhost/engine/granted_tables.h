// The basic suite and the suite tables the host hands the module, and where they lie.
//
// The everyday host hands out one table per suite for the life of the process. The strict host
// hands out fresh ones: each message gets a basic suite of its own (the host may hand every
// message another, so a module must take it from each), and each time a suite goes from not
// held to held it gets a table at a new address. A basic suite once its message has ended, a
// table the module no longer holds (its last acquisition given back) and every table of an
// earlier load are poisoned: each of their entries is a trap that reports the call. Nothing
// handed out is freed while the host lives, so a stale pointer always reaches a trap, never
// freed memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/basic_suite.h"
#include "simhost/engine/suite_list.h"

namespace simhost {

class GrantedTables {
public:
    GrantedTables();

    // Before the first load.
    void SetStrict(bool strict);
    bool strict() const { return strict_; }

    const BasicSuite* basic() const { return basic_; }
    // The table for one acquisition of the suite.
    const void* Grant(size_t suite);
    // The module gave back its last acquisition of the suite at host call `call`.
    void Released(size_t suite, uint64_t call);
    // The module's code was loaded for the `load`-th time: what the earlier load had is
    // poisoned.
    void NewLoad(uint32_t load);
    // A message has ended: its basic suite is poisoned and the next message brings another.
    void MessageEnded();

    // The violation a call through a poisoned entry is, in words; heldNow: the module holds the
    // suite at this moment (through another table).
    std::string DescribePoisonedCall(size_t suite, size_t entry, bool heldNow) const;

private:
    using Row = std::array<HostEntry, kSuiteTableEntries>;
    struct Retirement {
        uint64_t releasedAt = 0; // the host call that gave back the last acquisition; 0: none
        uint32_t load = 0;       // the load the table was granted to
    };
    bool strict_ = false;
    uint32_t load_ = 0;
    const BasicSuite* basic_;
    std::vector<std::unique_ptr<BasicSuite>> basics_; // of this load; the last is basic_
    std::vector<std::unique_ptr<BasicSuite>> earlierLoadBasics_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::array<Row*, kGrantedSuiteCount> current_{};
    std::array<Retirement, kGrantedSuiteCount> retired_{};
};

} // namespace simhost
