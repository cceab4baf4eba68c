// The calendar clock that the unit tests link in place of the real one.
#pragma once

#include <cstdint>

namespace testing_support {

// What ai::CurrentCalendarSeconds() answers in the unit tests.
extern int64_t gFakeNow;

} // namespace testing_support
