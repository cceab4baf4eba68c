// The tables of suites the module acquires when it starts and releases when it stops.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi_types.h"

namespace host {

struct SuiteEntry {
    const char* name;         // exactly as the host knows the suite; null ends a table
    int32_t version;          // on a terminator: kOptionalSuitesMarker when optional ones follow
    const void** destination; // the suite's module-wide pointer; null entries are skipped
};

// Marks, in a main table's terminator, that optional entries follow it.
inline constexpr int32_t kOptionalSuitesMarker = FourCharCode("OPTS");

// A set of tables with the use count that guards them.
struct SuiteTables {
    const SuiteEntry* basic; // walked by its fixed count, never by a terminator
    size_t basicCount;
    const SuiteEntry* main; // walked up to its terminator, then optional entries after 'OPTS'
    uint16_t* useCount;     // acquisition runs only at 0; release only when it falls to 0
};

inline constexpr size_t kBasicSuiteCount = 7;
inline constexpr size_t kMainSuiteCount = 86;

// The module's own tables: 7 basic suites and 86 main suites, no optional ones.
const SuiteTables& ModuleSuiteTables();

} // namespace host
