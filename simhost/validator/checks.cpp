// The list of the validator's checks.
#include "simhost/validator/check_catalogue.h"

#include "simhost/product/product_checks.h"
#include "simhost/protocol_checks/protocol_checks.h"
#include "simhost/sequences/sequence_check.h"

namespace simhost {

const std::vector<ValidatorCheck>& ValidatorChecks() {
    static const std::vector<ValidatorCheck> checks = [] {
        std::vector<ValidatorCheck> all;
        AddLifecycleChecks(all);
        AddRefusedSuiteChecks(all);
        AddFaultSweepChecks(all);
        AddPersistentSweepCheck(all);
        AddProductChecks(all);
        AddFailureReportChecks(all);
        AddSequenceChecks(all);
        return all;
    }();
    return checks;
}

const ValidatorCheck* FindValidatorCheck(const std::string& name) {
    for (const ValidatorCheck& check : ValidatorChecks()) {
        if (check.name == name)
            return &check;
    }
    return nullptr;
}

} // namespace simhost
