// The names of the checks' statuses.
#include "simhost/validator/check_status.h"

namespace simhost {

const char* StatusName(CheckStatus status) {
    switch (status) {
    case CheckStatus::Passed:
        return "passed";
    case CheckStatus::Warning:
        return "warning";
    case CheckStatus::Skipped:
        return "skipped";
    case CheckStatus::Failed:
        return "failed";
    case CheckStatus::Crashed:
        return "crashed";
    case CheckStatus::Hung:
        return "hung";
    }
    return "failed";
}

bool IsPassing(CheckStatus status) {
    return status == CheckStatus::Passed || status == CheckStatus::Warning;
}

bool IsFailing(CheckStatus status) {
    return status == CheckStatus::Failed || status == CheckStatus::Crashed ||
           status == CheckStatus::Hung;
}

} // namespace simhost
