// The real clock behind the failure-report repeat rule; tests link a clock of their own instead.
#include <ctime>

#include "plugin/failure_report.h"

namespace ai {

int64_t CurrentCalendarSeconds() noexcept {
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace ai
