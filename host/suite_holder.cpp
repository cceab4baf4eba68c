// SuiteHolder: acquiring the tables' suites in order, the optional ones on demand, and releasing
// them when the last holder ends.
#include "host/suite_holder.h"

#include "host/suite_pointers.h"

namespace host {
namespace {

Result AcquireOne(const SuiteEntry& entry) noexcept {
    if (entry.destination == nullptr)
        return 0;
    const Result result = gBasicSuite->SuiteAcquire(entry.name, entry.version, entry.destination);
    // A refused suite must never look acquired, whatever the host wrote before refusing: a
    // pointer left behind would be released for a suite that was never granted.
    if (result != 0)
        *entry.destination = nullptr;
    return result;
}

Result ReleaseOne(const SuiteEntry& entry) noexcept {
    if (entry.destination == nullptr || *entry.destination == nullptr)
        return 0;
    const Result result = gBasicSuite->SuiteRelease(entry.name, entry.version);
    *entry.destination = nullptr;
    return result;
}

} // namespace

SuiteHolder::SuiteHolder(const SuiteTables& tables) noexcept : tables_(&tables) {
    acquireResult_ = AcquireRequired();
    while (tables_->main[requiredCount_].name != nullptr)
        ++requiredCount_;
    if (Terminator()->version == kOptionalSuitesMarker) {
        for (const SuiteEntry* entry = Terminator() + 1; entry->name != nullptr; ++entry)
            ++optionalTotal_;
    }
    if (acquireResult_ == 0)
        AcquireOptional();
}

SuiteHolder::~SuiteHolder() {
    ReleaseAll();
}

Result SuiteHolder::AcquireRequired() noexcept {
    if (*tables_->useCount == 0) {
        for (size_t i = 0; i < tables_->basicCount; ++i) {
            if (const Result result = AcquireOne(tables_->basic[i]); result != 0)
                return result;
        }
        for (const SuiteEntry* entry = tables_->main; entry->name != nullptr; ++entry) {
            if (const Result result = AcquireOne(*entry); result != 0)
                return result;
        }
    }
    ++*tables_->useCount;
    return 0;
}

void SuiteHolder::AcquireOptional() noexcept {
    if (optionalAcquired_ == optionalTotal_)
        return;
    const SuiteEntry* entry = Terminator() + 1;
    for (uint16_t i = 0; i < optionalTotal_; ++i, ++entry) {
        if (entry->destination == nullptr)
            break;
        if (*entry->destination != nullptr)
            continue;
        if (AcquireOne(*entry) == 0)
            ++optionalAcquired_;
    }
}

Result SuiteHolder::ReleaseAll() noexcept {
    if (--*tables_->useCount != 0)
        return 0;
    for (size_t i = 0; i < tables_->basicCount; ++i) {
        if (const Result result = ReleaseOne(tables_->basic[i]); result != 0)
            return result;
    }
    for (const SuiteEntry* entry = tables_->main; entry->name != nullptr; ++entry) {
        if (const Result result = ReleaseOne(*entry); result != 0)
            return result;
    }
    if (Terminator()->version != kOptionalSuitesMarker)
        return 0;
    for (const SuiteEntry* entry = Terminator() + 1;
         optionalAcquired_ != 0 && entry->name != nullptr; ++entry) {
        if (const Result result = ReleaseOne(*entry); result != 0)
            return result;
        --optionalAcquired_;
    }
    return 0;
}

} // namespace host
