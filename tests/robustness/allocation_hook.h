// A test-only hook on the global allocator of the program that links it (it replaces operator
// new and delete): while armed, it counts the allocations the module makes and fails the k-th
// (std::bad_alloc, or null for the non-throwing form). Allocations count only inside the
// module's code: from entering PluginMain until it returns, less the time spent inside host
// calls (see host_call_fence.h), so that the host's own allocations never fail.
#pragma once

#include <cstdint>

namespace robustness::allocation {

// failAt 0 only counts.
void Arm(uint64_t failAt);
// Stops counting; answers how many module allocations were seen.
uint64_t Disarm();
bool Fired();
// Module allocations seen since Arm.
uint64_t Seen();

// Marks code that runs as the module (PluginMain) and code that runs as the host (a host call
// made by the module); scopes nest.
class ModuleScope {
public:
    ModuleScope();
    ~ModuleScope();
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;
};

class HostScope {
public:
    HostScope();
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;
};

} // namespace robustness::allocation
