// The suites the simulated host grants, by exact name and version, in the order in which the
// module lists them (seven framework suites first, then the product's).
//
// Written here independently of the module's own tables, so that a typo on either side shows up
// as a refused acquisition or a mismatch in the protocol tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/basic_suite.h"

namespace simhost {

struct GrantedSuite {
    const char* name;
    int32_t version;
};

inline constexpr size_t kFrameworkSuiteCount = 7;
inline constexpr size_t kGrantedSuiteCount = 93;

extern const std::array<GrantedSuite, kGrantedSuiteCount> kGrantedSuites;

// Index into kGrantedSuites of the suite with exactly this name and version, or -1.
int FindGrantedSuite(const char* name, int32_t version);

// Every granted suite's function table has this many entries; entries the host's catalogue does
// not name are traps that record a violation when called.
inline constexpr size_t kSuiteTableEntries = 64;
const void* GrantedSuiteTable(size_t index);
bool IsTrapEntry(size_t index, size_t entry);
const BasicSuite* PlainBasicSuite();

// The strict host's tables (granted_tables.h): the same catalogue, each result narrower than
// a register answered with the register's upper bits set.
const void* WideResultSuiteTable(size_t index);
BasicSuite WideResultBasicSuite();

// The basic suite, where a suite index is asked for: after the granted suites. A basic suite
// poisoned because a later message of the same load brought another has the index after it, so
// that a call through it says which of the two it was.
inline constexpr size_t kBasicSuiteIndex = kGrantedSuiteCount;
inline constexpr size_t kEarlierMessageBasicIndex = kGrantedSuiteCount + 1;
// The operation at an entry of a suite (or of the basic suite), or null for a trap entry.
const char* EntryName(size_t suite, size_t entry);
// Makes every entry a poisoned trap: a call through it reports SimHost::PoisonedEntryCalled.
void PoisonSuiteTable(HostEntry* table, size_t suite);
// asIndex: kBasicSuiteIndex (a basic suite of an earlier load of the code) or
// kEarlierMessageBasicIndex.
void PoisonBasicSuite(BasicSuite& basic, size_t asIndex = kBasicSuiteIndex);

} // namespace simhost
