// SuiteHolder: acquiring every suite of the tables when it is created and releasing them when it
// is destroyed.
#pragma once

#include <cstdint>

#include "host/suite_table.h"

namespace host {

class SuiteHolder {
public:
    // Acquires the module's tables. Never throws; the outcome is AcquireResult().
    SuiteHolder() noexcept : SuiteHolder(ModuleSuiteTables()) {}
    explicit SuiteHolder(const SuiteTables& tables) noexcept;
    // Releases, in acquisition order, when this destruction brings the use count to 0.
    ~SuiteHolder();

    SuiteHolder(const SuiteHolder&) = delete;
    SuiteHolder& operator=(const SuiteHolder&) = delete;

    Result AcquireResult() const noexcept { return acquireResult_; }
    // Sets the use count to 1, so that the destruction that follows always releases.
    void PinUseCount() noexcept { *tables_->useCount = 1; }
    // Acquires the optional suites still missing; a refusal is tried again on a later call.
    void AcquireOptional() noexcept;

    uint16_t OptionalTotal() const noexcept { return optionalTotal_; }
    uint16_t RequiredCount() const noexcept { return requiredCount_; }
    uint16_t OptionalAcquired() const noexcept { return optionalAcquired_; }

private:
    Result AcquireRequired() noexcept;
    Result ReleaseAll() noexcept;
    const SuiteEntry* Terminator() const noexcept { return tables_->main + requiredCount_; }

    Result acquireResult_ = 0;
    uint16_t optionalTotal_ = 0;
    uint16_t requiredCount_ = 0;
    uint16_t optionalAcquired_ = 0;
    const SuiteTables* tables_;
};

} // namespace host
