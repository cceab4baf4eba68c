// The allocation hook: the replaced global operator new and delete, counting and failing the
// module's own allocations while armed.
#include "tests/robustness/allocation_hook.h"

#include <cstdlib>
#include <new>

namespace robustness::allocation {
namespace {

bool gArmed = false;
uint64_t gFailAt = 0;
uint64_t gSeen = 0;
bool gFired = false;
int gModuleDepth = 0;
int gHostDepth = 0;

// True when this allocation is to fail.
bool CountOne() {
    if (!gArmed || gModuleDepth == 0 || gHostDepth != 0)
        return false;
    ++gSeen;
    if (gSeen != gFailAt)
        return false;
    gFired = true;
    return true;
}

void* Allocate(std::size_t size) {
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
    if (CountOne())
        throw std::bad_alloc();
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    if (CountOne())
        return nullptr;
    return Allocate(size);
}

} // namespace

void Arm(uint64_t failAt) {
    gArmed = true;
    gFailAt = failAt;
    gSeen = 0;
    gFired = false;
}

uint64_t Disarm() {
    gArmed = false;
    return gSeen;
}

bool Fired() {
    return gFired;
}

uint64_t Seen() {
    return gSeen;
}

ModuleScope::ModuleScope() {
    ++gModuleDepth;
}
ModuleScope::~ModuleScope() {
    --gModuleDepth;
}
HostScope::HostScope() {
    ++gHostDepth;
}
HostScope::~HostScope() {
    --gHostDepth;
}

} // namespace robustness::allocation

using robustness::allocation::AllocateOrNull;
using robustness::allocation::AllocateOrThrow;

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
