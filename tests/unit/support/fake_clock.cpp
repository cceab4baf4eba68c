// The fake calendar clock: the time the failure report reads is whatever the test set.
#include "tests/unit/support/fake_clock.h"

#include "plugin/failure_report.h"

namespace testing_support {
int64_t gFakeNow = 1'000'000;
} // namespace testing_support

// Defined here, the archive's real clock is never linked into the unit tests.
int64_t ai::CurrentCalendarSeconds() noexcept {
    return testing_support::gFakeNow;
}
