// The common part of every host operation.
#include "simhost/engine/host_call.h"

#include "simhost/engine/flight_record.h"
#include "simhost/text/pointer_text.h"

namespace simhost {

HostCall::HostCall(int suiteIndex, const char* operation)
    : host_(SimHost::Active()), suiteIndex_(suiteIndex), operation_(operation) {
    if (host_ == nullptr) {
        std::fprintf(stderr, "simhost: %s called while no simulated host is active\n", operation);
        return;
    }
    sequence_ = host_->log().NextSequence();
    Flight().NoteCall(sequence_, operation_);
    decision_ = host_->faults().Decide(sequence_, operation_);
    if (suiteIndex_ >= 0 && !host_->SuiteHeld(static_cast<size_t>(suiteIndex_)))
        Violation(std::string(operation_) + " called while \"" + suiteName() +
                  "\" is not acquired");
}

void HostCall::NoteFailedInFlight() const {
    Flight().NoteFailedCall(sequence_, operation_);
}

std::string HostCall::suiteName() const {
    return suiteIndex_ < 0 ? std::string() : kGrantedSuites[static_cast<size_t>(suiteIndex_)].name;
}

void HostCall::Violation(const std::string& what) const {
    host_->log().RecordViolation(what);
}

Result HostCall::ResolveArt(Handle handle, Art** art) const {
    *art = nullptr;
    if (handle == nullptr)
        return kNullHandle;
    const ArtHandles::Found found = host_->ResolveArtHandle(handle);
    *art = found.art;
    if (*art != nullptr)
        return 0;
    if (found.staleFrom != 0) {
        Violation(std::string(operation_) + ": art handle " + PointerText(handle) +
                  " handed out in message " + std::to_string(found.staleFrom) +
                  ", used in message " + std::to_string(host_->artHandles().message()) +
                  " (each message hands out art handles of its own, which serve that message "
                  "alone)");
        return kStaleHandle;
    }
    Violation(std::string(operation_) + ": unknown art handle " + host_->Describe(handle));
    return kUnknownHandle;
}

Result HostCall::ResolveItem(Handle handle, MenuItem** item) const {
    *item = nullptr;
    if (handle == nullptr)
        return kNullHandle;
    *item = host_->menus().ItemFromHandle(handle);
    if (*item != nullptr)
        return 0;
    Violation(std::string(operation_) + ": unknown menu item handle " + host_->Describe(handle));
    return kUnknownHandle;
}

Result HostCall::ResolveView(Handle view) const {
    if (view == nullptr)
        return 0;
    Violation(std::string(operation_) + ": unknown view handle " + host_->Describe(view));
    return kUnknownHandle;
}

Result HostCall::Require(const void* pointer, const char* what) const {
    if (pointer != nullptr)
        return 0;
    Violation(std::string(operation_) + ": null " + what);
    return kBadArgument;
}

CallValue HandleOf(const SimHost& host, const char* name, Handle handle, bool labelled) {
    return HandleValue(name, handle, host.Describe(handle), labelled);
}

} // namespace simhost
