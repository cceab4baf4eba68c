// The basic suite: comes in every message record; grants and takes back every other suite.
#pragma once

#include "host/suite_entry.h"

extern "C" {

struct BasicSuite {
    // Writes the address of the named suite's table into *table when it can grant that
    // version; returns nonzero otherwise. The module owns nothing it is handed here.
    Result (*SuiteAcquire)(const char* name, int32_t version, const void** table); // 0
    // Gives back one acquisition of the named suite.
    Result (*SuiteRelease)(const char* name, int32_t version); // 1
};

} // extern "C"

HOST_ENTRY_AT(BasicSuite, SuiteAcquire, 0);
HOST_ENTRY_AT(BasicSuite, SuiteRelease, 1);
