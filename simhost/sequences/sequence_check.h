// sequence/random, the validator's check of random message sequences (sequence_check.cpp).
#pragma once

#include <vector>

#include "simhost/protocol_checks/check.h"

namespace simhost {

void AddSequenceChecks(std::vector<ValidatorCheck>& checks);

} // namespace simhost
