// The path along which failure codes end: the silent list, the module-level alert and the clock
// that the repeat rule reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi_types.h"

namespace ai {

// Codes that are never reported; the list ends with 0.
extern const int32_t kSilentCodes[18];

bool IsSilentCode(Result code) noexcept;

// Looks for a text to show for the code. This product carries no texts, so it finds none.
const char* LookUpFailureText(Handle pluginRef, Result code, char* buffer,
                              size_t bufferSize) noexcept;

// Shows the failure to the user when there is a text for it. Works with or without the suites:
// without them it borrows the user suite for its own duration.
void ShowFailureAlert(Handle pluginRef, Result code) noexcept;

// Calendar time in whole seconds since 1970-01-01 UTC. Defined in its own file so that tests
// can link another clock in its place.
int64_t CurrentCalendarSeconds() noexcept;

} // namespace ai
