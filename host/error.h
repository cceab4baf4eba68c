// ai::Error: the exception that carries a result code through code that throws.
#pragma once

#include <exception>

#include "host/abi_types.h"

namespace ai {

class Error : public std::exception {
public:
    // The message is not owned: it must outlive the exception (a string literal).
    explicit Error(Result code, const char* message = nullptr) noexcept
        : code_(code), message_(message) {}
    Error(const Error&) noexcept = default;
    ~Error() override = default;

    const char* what() const noexcept override {
        return message_ != nullptr ? message_ : "AI Exception ";
    }
    Result Code() const noexcept { return code_; }

private:
    Result code_;
    const char* message_;
};

// Returns when the host's code is 0; otherwise throws it as an ai::Error with no message.
inline void CheckHostResult(Result code) {
    if (code != 0)
        throw Error(code);
}

} // namespace ai
