// Turning exceptions back into result codes where they must not travel further.
#pragma once

#include "host/error.h"
#include "plugin/result_codes.h"

namespace ai {

// Runs the operation and returns its code; an ai::Error gives its own code, any other exception
// gives kCantHandle. Nothing of the exception is kept.
template <typename Operation> Result GuardedResult(Operation&& operation) noexcept {
    try {
        return operation();
    } catch (const Error& error) {
        return error.Code();
    } catch (...) {
        return kCantHandle;
    }
}

} // namespace ai
