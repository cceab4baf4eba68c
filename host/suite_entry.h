// Building blocks of the suite function tables.
//
// A suite is a table of function pointers granted by the host; entry n is element n, counted
// from 0. The module names only the entries it calls; the rest of each table is reserved space
// whose contents are the host's affair.
#pragma once

#include "host/abi_types.h"

extern "C" typedef void (*HostEntry)(void);

// Checks at compile time that a named entry sits at its catalogued index.
#define HOST_ENTRY_AT(Suite, field, index)                                                         \
    static_assert(offsetof(Suite, field) == (index) * sizeof(void*),                               \
                  #Suite "::" #field " must be entry " #index)

namespace host {

// A suite as the host knows it: the exact name it is granted by and the version asked for.
struct SuiteId {
    const char* name;
    int32_t version;
};

} // namespace host
